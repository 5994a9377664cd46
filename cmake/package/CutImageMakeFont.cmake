# Run by cutimage_add_font's build step (cmake -P): makes the font NAME in OUT_DIR with PROGRAM.
#   1. cutimage-cli sheet with the options of NAME_options.cmake, and a depfile of what it read;
#   2. the cut it prints as its last line, with the cut's options;
#   3. NAME_font.c, which holds the font data files the cut wrote (from its C sources), and NAME_font.h, which declares
#      const cuttext_font NAME_font.
include("${OUT_DIR}/${NAME}_options.cmake")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message("${err}")  # the program's own words, as it wrote them
    message(FATAL_ERROR "cutimage-cli ${what} failed for the font ${NAME}")
  endif()
  if(err)
    message("${err}")  # warnings: characters no font has, clipped glyphs
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# A command as a shell line for the generated files' first comment, so that a reviewer can run it again:
# arguments other than plain words in single quotes.
function(shell_line out)
  set(line "")
  foreach(arg IN LISTS ARGN)
    if(NOT arg MATCHES "^[A-Za-z0-9_./:=+,%@-]+$")
      string(REPLACE "'" "'\\''" arg "${arg}")
      string(REPLACE "*/" "*''/" arg "${arg}")  # never the comment's end; the shell joins the two
      set(arg "'${arg}'")
    endif()
    string(APPEND line " ${arg}")
  endforeach()
  string(STRIP "${line}" line)
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

set(sheet_command sheet ${SHEET_ARGS} --depfile "${OUT_DIR}/${NAME}.d" "${OUT_DIR}/${NAME}.bmp")
run(sheet "${PROGRAM}" ${sheet_command})
# The last line: PROGRAM cut OUT.bmp --width W --height H --cols C --rows R --offset-x 0 --offset-y 0 --bits B ...
if(NOT out MATCHES "--width ([0-9]+) --height ([0-9]+) --cols ([0-9]+) --rows ([0-9]+) --offset-x 0 --offset-y 0 --bits ([124])")
  message(FATAL_ERROR "cutimage-cli sheet printed no cut for the font ${NAME}:\n${out}")
endif()
set(grid --width ${CMAKE_MATCH_1} --height ${CMAKE_MATCH_2} --cols ${CMAKE_MATCH_3} --rows ${CMAKE_MATCH_4}
         --bits ${CMAKE_MATCH_5})
set(width ${CMAKE_MATCH_1})
set(height ${CMAKE_MATCH_2})

# A run before may have left more files of a series than this one writes.
file(GLOB old "${OUT_DIR}/${NAME}[0-9][0-9][0-9].bin" "${OUT_DIR}/${NAME}[0-9][0-9][0-9].c")
if(old)
  file(REMOVE ${old})
endif()
set(cut_command cut "${OUT_DIR}/${NAME}.bmp" ${grid} ${CUT_ARGS} --config-dir "${OUT_DIR}")
run(cut "${PROGRAM}" ${cut_command})
shell_line(sheet_line cutimage-cli ${sheet_command})
shell_line(cut_line cutimage-cli ${cut_command})
set(made_by "made by cutimage_add_font with
     ${sheet_line}
     ${cut_line}
  ")  # the comment's end on a line of its own

# Each C source the cut wrote defines "unsigned char UserFont..._N[]= {...};": copied here as
# "static const unsigned char NAME_file_N[]", so that the font stays in flash and fonts of the same glyph
# size link into one program.
file(GLOB sources "${OUT_DIR}/${NAME}[0-9][0-9][0-9].c")
list(SORT sources)
list(LENGTH sources count)
set(arrays "")
set(files "")
set(index 0)
foreach(source IN LISTS sources)
  file(READ "${source}" text)
  string(REGEX REPLACE "^unsigned char [A-Za-z0-9_]+\\[\\]" "static const unsigned char ${NAME}_file_${index}[]" text
         "${text}")
  string(APPEND arrays "${text}\n")
  string(APPEND files "    {${NAME}_file_${index}, sizeof ${NAME}_file_${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(TOUPPER "${NAME}" upper)

file(WRITE "${OUT_DIR}/${NAME}_font.h.new"
"/* The font ${NAME}, ${made_by} */
#ifndef ${upper}_FONT_H
#define ${upper}_FONT_H

#include \"cuttext.h\"
#include \"${NAME}_map.h\"

/* For cuttext_draw: the character map's lookups and kerning, the ${count} font data files, cells of ${width} x ${height}. */
extern const cuttext_font ${NAME}_font;

#endif
")
file(WRITE "${OUT_DIR}/${NAME}_font.c.new"
"/* The font data files of the font ${NAME}, ${made_by} */
#include \"${NAME}_font.h\"

${arrays}
static const cuttext_file ${NAME}_files[] = {
${files}};

const cuttext_font ${NAME}_font = {{${NAME}_map_find, ${NAME}_map_advance, ${NAME}_map_kern}, ${NAME}_files, ${count},
                                   ${upper}_MAP_GLYPH_WIDTH, ${upper}_MAP_GLYPH_HEIGHT};
")
foreach(file IN ITEMS "${NAME}_font.h" "${NAME}_font.c")
  file(RENAME "${OUT_DIR}/${file}.new" "${OUT_DIR}/${file}")
endforeach()
