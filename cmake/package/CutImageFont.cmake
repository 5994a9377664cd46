# cutimage_add_font(TARGET target NAME name FONTS font... SIZE pixels
#                   [BITS 1|2|4] [CHARS ranges] [CHARS_FILE file] [TEXT "characters"]
#                   [CELL WxH] [COLS n] [COMPRESS] [SPLIT] [NO_KERNING] [CONFIG_DIR dir])
#
# Makes a font at build time, in ${CMAKE_CURRENT_BINARY_DIR}/cutimage/<name>/: cutimage-cli sheet renders the
# characters of the fonts (the first font that has a character gives it), then the cut writes its font data
# files and C sources. The target gets <name>_map.c (the character map: <name>_map_find, <name>_map_advance,
# ...) and <name>_font.c, which holds the font data files and
#
#   const cuttext_font <name>_font;   /* declared in <name>_font.h, for cuttext_draw */
#
# and the folder, so that it includes "<name>_font.h" and "<name>_map.h"; it is linked to CutImage::decoder.
# The font is made again when a font, the character file, the characters or options given, the
# configuration's CutImage.ini (its palette colours the sheet) or the program change, and only then.
# A failing run (a font that cannot be read, ...) fails the build with the program's message.
set(_cutimage_font_script "${CMAKE_CURRENT_LIST_DIR}/CutImageMakeFont.cmake")

function(cutimage_add_font)
  cmake_parse_arguments(PARSE_ARGV 0 arg "COMPRESS;SPLIT;NO_KERNING" "TARGET;NAME;SIZE;BITS;CHARS_FILE;TEXT;CELL;COLS;CONFIG_DIR"
                        "FONTS;CHARS")
  foreach(required IN ITEMS TARGET NAME SIZE FONTS)
    if(NOT arg_${required})
      message(FATAL_ERROR "cutimage_add_font: ${required} is missing")
    endif()
  endforeach()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "cutimage_add_font: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_NAME MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "cutimage_add_font: NAME ${arg_NAME} is no C name (letters, digits, _)")
  endif()
  if(NOT TARGET ${arg_TARGET})
    message(FATAL_ERROR "cutimage_add_font: ${arg_TARGET} is no target")
  endif()
  if(NOT arg_CHARS AND NOT arg_CHARS_FILE AND NOT arg_TEXT)
    message(FATAL_ERROR "cutimage_add_font: give the characters with CHARS, CHARS_FILE or TEXT")
  endif()
  if(arg_CHARS_FILE AND arg_TEXT)
    message(FATAL_ERROR "cutimage_add_font: give CHARS_FILE or TEXT, not both")
  endif()

  set(out "${CMAKE_CURRENT_BINARY_DIR}/cutimage/${arg_NAME}")
  file(MAKE_DIRECTORY "${out}")
  set(depends "${CUTIMAGE_PROGRAM}" "${_cutimage_font_script}")
  set(sheet_args)
  foreach(font IN LISTS arg_FONTS)
    get_filename_component(font "${font}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND sheet_args --font "${font}")
    if(EXISTS "${font}")  # else the run says that it cannot be read, as the build's error
      list(APPEND depends "${font}")
    endif()
  endforeach()
  list(APPEND sheet_args --size "${arg_SIZE}")
  if(arg_BITS)
    list(APPEND sheet_args --bits "${arg_BITS}")
  endif()
  if(arg_CHARS)
    list(JOIN arg_CHARS "," chars)
    list(APPEND sheet_args --chars "${chars}")
  endif()
  if(arg_TEXT)
    # The typed characters as a character file, rewritten only when they change.
    file(CONFIGURE OUTPUT "${out}/${arg_NAME}_text.txt" CONTENT "${arg_TEXT}" @ONLY)
    set(arg_CHARS_FILE "${out}/${arg_NAME}_text.txt")
  endif()
  if(arg_CHARS_FILE)
    get_filename_component(chars_file "${arg_CHARS_FILE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND sheet_args --chars-file "${chars_file}")
    list(APPEND depends "${chars_file}")
  endif()
  if(arg_CELL)
    list(APPEND sheet_args --cell "${arg_CELL}")
  endif()
  if(arg_COLS)
    list(APPEND sheet_args --cols "${arg_COLS}")
  endif()
  if(arg_NO_KERNING)
    list(APPEND sheet_args --no-kerning)
  endif()
  set(config_dir "${out}")  # none given: no CutImage.ini, the default palette
  if(arg_CONFIG_DIR)
    get_filename_component(config_dir "${arg_CONFIG_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  list(APPEND sheet_args --config-dir "${config_dir}")
  set(cut_args)
  if(arg_COMPRESS)
    list(APPEND cut_args --compress)
  endif()
  if(arg_SPLIT)
    list(APPEND cut_args --split)
  else()
    list(APPEND cut_args --no-split)
  endif()

  # The options as a file of their own: a change of them reruns the font, and only then.
  string(REPLACE ";" "\" \"" sheet_list "${sheet_args}")
  string(REPLACE ";" "\" \"" cut_list "${cut_args}")
  file(CONFIGURE OUTPUT "${out}/${arg_NAME}_options.cmake" CONTENT
       "set(SHEET_ARGS \"${sheet_list}\")\nset(CUT_ARGS \"${cut_list}\")\n" @ONLY)
  list(APPEND depends "${out}/${arg_NAME}_options.cmake")

  set(outputs "${out}/${arg_NAME}.bmp" "${out}/${arg_NAME}_map.c" "${out}/${arg_NAME}_map.h"
              "${out}/${arg_NAME}_font.c" "${out}/${arg_NAME}_font.h")
  set(depfile_args)
  if(CMAKE_GENERATOR MATCHES "Ninja|Makefiles")
    set(depfile_args DEPFILE "${out}/${arg_NAME}.d")
  elseif(EXISTS "${config_dir}/CutImage.ini")
    list(APPEND depends "${config_dir}/CutImage.ini")  # the depfile names it where a generator reads one
  endif()
  add_custom_command(OUTPUT ${outputs}
    COMMAND "${CMAKE_COMMAND}" -DPROGRAM=${CUTIMAGE_PROGRAM} -DOUT_DIR=${out} -DNAME=${arg_NAME}
            -P "${_cutimage_font_script}"
    DEPENDS ${depends}
    ${depfile_args}
    COMMENT "Making the font ${arg_NAME} with cutimage-cli"
    VERBATIM)
  target_sources(${arg_TARGET} PRIVATE "${out}/${arg_NAME}_map.c" "${out}/${arg_NAME}_font.c")
  target_include_directories(${arg_TARGET} PRIVATE "${out}")
  target_link_libraries(${arg_TARGET} PRIVATE CutImage::decoder)
endfunction()
