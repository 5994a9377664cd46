# Run by CPack on the installed tree before it builds the .deb: strips the programs
# as Debian's dh_strip does, the compiler's .comment and .note sections too.
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*)
execute_process(COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded ${programs}
                COMMAND_ERROR_IS_FATAL ANY)
