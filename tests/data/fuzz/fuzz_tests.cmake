# The fuzz targets' coverage code and their CTest runs of bounded time: this folder's slot
# reader, then every other tests/*/fuzz/fuzz_tests.cmake. Include after the targets are made.
if(NOT ZV_FUZZ)
  return()
endif()

# Seconds each target fuzzes in a default run; all of them together stay within a minute:
# 6 s for each of up to nine targets. The environment's ZORVEL_FUZZ_SECONDS overrides it
# when the tests run. ZV_FUZZ_SECONDS is the old name of the setting; given anything but its
# old default, it still counts.
set(ZORVEL_FUZZ_SECONDS 6 CACHE STRING "Seconds each fuzz test runs its fuzzer")
# A build made when the default was 12 (five targets) takes the new one.
if(ZORVEL_FUZZ_SECONDS STREQUAL "12")
  set(ZORVEL_FUZZ_SECONDS 6 CACHE STRING "Seconds each fuzz test runs its fuzzer" FORCE)
endif()
if(DEFINED ZV_FUZZ_SECONDS AND NOT ZV_FUZZ_SECONDS STREQUAL "60")
  set(ZORVEL_FUZZ_SECONDS ${ZV_FUZZ_SECONDS} CACHE STRING "Seconds each fuzz test runs its fuzzer" FORCE)
endif()

# zv_fuzz_test(NAME <target file name> CODE <sources> [SUPPORT <sources>] MAX_LEN <bytes> [OPTIMISED]
#              [UNGUIDED <ignorelists>])
# libFuzzer is guided only by code built with coverage hooks; the libraries are not, so the
# reader's own sources are built once more, instrumented, into the fuzzer itself (the linker
# then takes no copy of them from the libraries). The C++ and JSON library code that those
# sources inline gets no hooks either (tests/fuzz_library_code.ignorelist), so that a run pays
# no hook for every byte the JSON parser reads or every string it copies, and its features
# are the reader's own; the sanitizers still check that code. An OPTIMISED target builds
# that code at -O2 rather than the preset's -O1 and keeps UBSan (only UBSan) out of the
# library code it inlines (tests/fuzz_library_ubsan.ignorelist): the same checks of our
# code in runs that cost less. Its SUPPORT sources, such as the store that a reader writes
# into, are built again that way too, without coverage hooks. UNGUIDED lists name more of the
# target's code (its own checks, parts of the reader) that gets no coverage hooks: it is
# checked as before, but does not guide the fuzzer.
# The run works on a fresh copy of the seed corpus, so what it finds for coverage never
# leaks into the tree; a crash, a leak or a hang (a run over a second) is written into the
# seed corpus itself, so that every later run replays it until it is mended.
set(ZV_FUZZ_IGNORELIST ${CMAKE_SOURCE_DIR}/tests/fuzz_library_code.ignorelist)
set(ZV_FUZZ_UBSAN_IGNORELIST ${CMAKE_SOURCE_DIR}/tests/fuzz_library_ubsan.ignorelist)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZV_FUZZ_IGNORELIST} ${ZV_FUZZ_UBSAN_IGNORELIST})
file(MD5 ${ZV_FUZZ_IGNORELIST} ZV_FUZZ_IGNORELIST_MD5)
file(MD5 ${ZV_FUZZ_UBSAN_IGNORELIST} ZV_FUZZ_UBSAN_IGNORELIST_MD5)

function(zv_fuzz_test)
  cmake_parse_arguments(F "OPTIMISED" "NAME;MAX_LEN;CORPUS" "CODE;SUPPORT;UNGUIDED" ${ARGN})
  set(target fuzz_${F_NAME})
  if(NOT TARGET ${target})
    message(FATAL_ERROR "no fuzz target ${target}")
  endif()
  add_library(${target}_code OBJECT ${F_CODE})
  target_link_libraries(${target}_code PRIVATE zv_host)
  target_compile_options(${target}_code PRIVATE -fsanitize=fuzzer-no-link)
  # The list's text is in the flags, so that a changed list builds again (ccache included).
  foreach(t IN ITEMS ${target} ${target}_code)
    target_compile_options(${t} PRIVATE -fsanitize-coverage-ignorelist=${ZV_FUZZ_IGNORELIST})
    target_compile_definitions(${t} PRIVATE ZV_FUZZ_IGNORELIST_MD5=${ZV_FUZZ_IGNORELIST_MD5})
  endforeach()
  foreach(list IN LISTS F_UNGUIDED)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
    file(MD5 ${list} list_md5)
    get_filename_component(list_name ${list} NAME_WE)
    foreach(t IN ITEMS ${target} ${target}_code)
      target_compile_options(${t} PRIVATE -fsanitize-coverage-ignorelist=${list})
      target_compile_definitions(${t} PRIVATE ZV_FUZZ_UNGUIDED_${list_name}_MD5=${list_md5})
    endforeach()
  endforeach()
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_code>)
  set(built ${target} ${target}_code)
  if(F_SUPPORT)
    add_library(${target}_support OBJECT ${F_SUPPORT})
    target_link_libraries(${target}_support PRIVATE zv_host)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_support>)
    list(APPEND built ${target}_support)
  endif()
  if(F_OPTIMISED)
    foreach(t IN LISTS built)
      target_compile_options(${t} PRIVATE -O2 -fsanitize-ignorelist=${ZV_FUZZ_UBSAN_IGNORELIST})
      target_compile_definitions(${t} PRIVATE ZV_FUZZ_UBSAN_IGNORELIST_MD5=${ZV_FUZZ_UBSAN_IGNORELIST_MD5})
    endforeach()
  endif()
  # ccache leaves -D out of its hash when it hashes the preprocessed source, so the lists'
  # MD5 definitions alone may hand back an object built with an older list; it hashes the
  # lists themselves too.
  if(CCACHE_PROGRAM)
    set(lists ${ZV_FUZZ_IGNORELIST} ${F_UNGUIDED})
    if(F_OPTIMISED)
      list(APPEND lists ${ZV_FUZZ_UBSAN_IGNORELIST})
    endif()
    list(JOIN lists ":" extra)
    foreach(t IN LISTS built)
      set_property(TARGET ${t} PROPERTY CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_EXTRAFILES=${extra} ${CCACHE_PROGRAM})
    endforeach()
  endif()
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  add_test(NAME ${target}
    COMMAND sh -c "s=\${ZORVEL_FUZZ_SECONDS:-\$3}; rm -rf \"$1\" && mkdir -p \"$1\" && cp \"$2\"/* \"$1\"/ && exec \"$0\" -max_total_time=$s -timeout=1 -max_len=$4 -print_final_stats=1 -artifact_prefix=\"$2\"/ \"$1\""
      $<TARGET_FILE:${target}> ${CMAKE_BINARY_DIR}/fuzz_work/${F_NAME} ${F_CORPUS} ${ZORVEL_FUZZ_SECONDS} ${F_MAX_LEN})
  set_tests_properties(${target} PROPERTIES TIMEOUT 900 LABELS fuzz)
endfunction()

# The slot strings' reader and writer alone; then the slot loader, by where its input comes
# from: an account import's answer (whose strings the store then holds as any load finds
# them), an old save's slot object. Every slot run goes through the value, store and log code.
set(ZV_SLOT_SUPPORT ${CMAKE_SOURCE_DIR}/code/platform/value.cpp ${CMAKE_SOURCE_DIR}/code/platform/store.cpp
  ${CMAKE_SOURCE_DIR}/code/platform/log.cpp)
zv_fuzz_test(NAME slot_string_fuzz MAX_LEN 4096 CORPUS ${CMAKE_CURRENT_LIST_DIR}/string_corpus OPTIMISED
  CODE ${CMAKE_SOURCE_DIR}/code/data/slot_strings.cpp SUPPORT ${ZV_SLOT_SUPPORT})
set(ZV_SLOT_UNGUIDED_import ${CMAKE_CURRENT_LIST_DIR}/import_writer.ignorelist)
set(ZV_SLOT_UNGUIDED_object)
foreach(slot_target IN ITEMS import object)
  zv_fuzz_test(NAME slot_${slot_target}_fuzz MAX_LEN 4096 CORPUS ${CMAKE_CURRENT_LIST_DIR}/${slot_target}_corpus OPTIMISED
    CODE ${CMAKE_SOURCE_DIR}/code/data/slot_strings.cpp ${CMAKE_SOURCE_DIR}/code/data/profile.cpp
    SUPPORT ${ZV_SLOT_SUPPORT} ${CMAKE_SOURCE_DIR}/code/platform/http.cpp
    UNGUIDED ${CMAKE_CURRENT_LIST_DIR}/slot_checks.ignorelist ${ZV_SLOT_UNGUIDED_${slot_target}})
endforeach()

file(GLOB ZV_FUZZ_LISTS ${CMAKE_SOURCE_DIR}/tests/*/fuzz/fuzz_tests.cmake)
list(REMOVE_ITEM ZV_FUZZ_LISTS ${CMAKE_CURRENT_LIST_FILE})
foreach(list_file IN LISTS ZV_FUZZ_LISTS)
  include(${list_file})
endforeach()
