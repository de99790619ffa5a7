# Proves that check_layers.cmake refuses each kind of include against the
# layer rules and accepts a tree that keeps to them, folders of the table that
# do not exist included. Each case is a small tree in a temporary folder.
# Run as: cmake -DCHECK=<check_layers.cmake> -P check_layers_selftest.cmake
cmake_minimum_required(VERSION 3.16)
execute_process(COMMAND mktemp -d OUTPUT_VARIABLE root OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE made)
if(NOT made EQUAL 0 OR NOT IS_DIRECTORY "${root}")
  message(FATAL_ERROR "no temporary folder")
endif()

# A tree that keeps to the rules: every kind of file with includes it may have.
set(GOOD
  "assets/outcome.h|#include <string>"
  "model/workspace.h|#include \"assets/outcome.h\""
  "render/surface.h|#include \"model/workspace.h\""
  "formats/font_file.h|#include \"render/surface.h\""
  "sets/set_ops.h|#include \"model/workspace.h\""
  "editing/canvas_mouse.cpp|#include \"sets/set_ops.h\""
  "view_editor/view_export.cpp|#include \"formats/font_file.h\""
  "view_editor/view_editor_window.cpp|#include <QWidget>\n#include \"view_editor/view_export_dialog.h\"\n#include \"widgets/canvas_widget.h\"\n#include \"sets/set_ops.h\""
  "view_editor/view_export_dialog.h|#include <QDialog>"
  "widgets/canvas_widget.h|#include <QWidget>\n#include \"render/surface.h\""
  "convert/convert_cli.cpp|#include \"view_editor/view_export.h\"\n#include \"version.h\""
  "ui/main_window.cpp|#include \"ui/main_dispatch.h\"\n#include \"view_editor/view_editor_window.h\""
)

# name|file|include: each adds one file to the good tree and must be refused.
set(BAD
  "upward|model/glyph_ops.cpp|#include \"render/surface.h\""
  "assets include nothing|assets/png_codec.cpp|#include \"model/workspace.h\""
  "formats includes no other subsystem|formats/set_files.cpp|#include \"sets/set_ops.h\""
  "sideways between subsystems|sets/animation.cpp|#include \"editing/canvas_mouse.h\""
  "Qt in the core|render/glyph_draw.cpp|#include <QImage>"
  "widgets in the core|colors/palette_picker.cpp|#include \"widgets/canvas_widget.h\""
  "a window in the core|view_editor/view_map.cpp|#include \"view_editor/view_editor_window.h\""
  "ui outside ui|widgets/host.h|#include \"ui/main_view.h\""
  "ui in a window|colors/palette_picker_window.cpp|#include \"ui/main_view.h\""
  "another folder's window|colors/palette_picker_window.cpp|#include \"view_editor/view_export_dialog.h\""
  "widgets below every window|widgets/file_drop.cpp|#include \"view_editor/view_editor_window.h\""
  "atari below conversion|atari/xex_program.cpp|#include \"conversion/convert.h\""
  "atari above no subsystem|atari/segments.cpp|#include \"formats/font_file.h\""
  "imports below conversion|imports/screen_import.cpp|#include \"conversion/convert.h\""
  "conversion below convert|conversion/convert.cpp|#include \"convert/convert_cli.h\""
  "conversion below ui|conversion/requests.cpp|#include \"ui/file_commands.h\""
  "formats below imports|formats/xex_file.cpp|#include \"imports/picture_import.h\""
  "a folder without a row|tools/tool.cpp|#include \"model/workspace.h\""
  "a spaced include|model/colors.cpp|#  include \"render/surface.h\""
)

function(write_tree dir)
  file(REMOVE_RECURSE "${dir}")
  foreach(entry IN LISTS GOOD)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 path)
    list(GET parts 1 text)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE "${dir}/${path}" "${text}\n")
  endforeach()
endfunction()

function(run_check dir result_var output_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${dir} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

set(faults "")
write_tree("${root}/good")
run_check("${root}/good" result output)
if(NOT result EQUAL 0)
  list(APPEND faults "a tree that keeps to the rules was refused:\n${output}")
endif()

foreach(entry IN LISTS BAD)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 path)
  list(GET parts 2 text)
  write_tree("${root}/bad")
  file(WRITE "${root}/bad/${path}" "${text}\n")
  run_check("${root}/bad" result output)
  if(result EQUAL 0)
    list(APPEND faults "not refused: ${name} (${path})")
  elseif(NOT output MATCHES "${path}")
    list(APPEND faults "refused without naming ${path}: ${name}\n${output}")
  endif()
endforeach()

file(REMOVE_RECURSE "${root}")
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "the layer check refuses each bad include and accepts a good tree")
