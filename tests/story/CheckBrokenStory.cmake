# Runs storycheck over one of the broken stories and compares what it prints with the
# story's expected_findings.txt, line for line: every seeded fault found, nothing else.
# In both, the story's folder is "<story>" and the package folder "<package>".
#
#   cmake -DSTORYCHECK=... -DSTORY=... -DPACKAGE=... -DRULES=... -P CheckBrokenStory.cmake
foreach(var STORYCHECK STORY PACKAGE RULES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckBrokenStory.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(
  COMMAND ${STORYCHECK} ${STORY} --package ${PACKAGE} --rules ${RULES}
  OUTPUT_VARIABLE found
  ERROR_VARIABLE summary
  RESULT_VARIABLE exit_code)
string(REPLACE "${STORY}" "<story>" found "${found}")
string(REPLACE "${PACKAGE}" "<package>" found "${found}")
file(READ ${STORY}/expected_findings.txt expected)

if(NOT found STREQUAL expected)
  get_filename_component(name ${STORY} NAME)
  set(found_file ${CMAKE_CURRENT_BINARY_DIR}/found_findings_${name}.txt)
  file(WRITE ${found_file} "${found}")
  execute_process(COMMAND diff -u ${STORY}/expected_findings.txt
                          ${found_file}
                  OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "storycheck's findings on ${STORY} are not the seeded ones "
                      "(- expected, + found):\n${difference}\n${summary}")
endif()
# Every broken story has errors, so the check must fail.
if(NOT exit_code EQUAL 1)
  message(FATAL_ERROR "storycheck exited with ${exit_code}, not 1:\n${summary}")
endif()
message(STATUS "${summary}")
