# The slot-string fuzzer: coverage for the slot code, and a CTest run of bounded time.
# Include after the fuzz targets are made.
if(ZV_FUZZ AND TARGET fuzz_slot_string_fuzz)
  # libFuzzer is guided only by code built with coverage hooks; the libraries are not, so the
  # slot reader and loader are built once more, instrumented, into the fuzzer itself (the
  # linker then takes no copy of them from zv_game).
  add_library(zv_fuzz_slot_code OBJECT ${CMAKE_SOURCE_DIR}/code/data/slot_strings.cpp ${CMAKE_SOURCE_DIR}/code/data/profile.cpp)
  target_link_libraries(zv_fuzz_slot_code PRIVATE zv_platform)
  target_compile_options(zv_fuzz_slot_code PRIVATE -fsanitize=fuzzer-no-link)
  target_sources(fuzz_slot_string_fuzz PRIVATE $<TARGET_OBJECTS:zv_fuzz_slot_code>)

  # Runs over a fresh copy of the seed corpus, so what it finds never leaks into the tree.
  set(ZV_FUZZ_SECONDS 60 CACHE STRING "Seconds each fuzz test runs its fuzzer")
  add_test(NAME fuzz_slot_string
    COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && cp \"$2\"/* \"$1\"/ && exec \"$0\" -max_total_time=$3 -timeout=10 -max_len=8192 -print_final_stats=1 \"$1\""
      $<TARGET_FILE:fuzz_slot_string_fuzz> ${CMAKE_BINARY_DIR}/fuzz_work/slot_string
      ${CMAKE_CURRENT_LIST_DIR}/corpus ${ZV_FUZZ_SECONDS})
  set_tests_properties(fuzz_slot_string PROPERTIES TIMEOUT 300 LABELS fuzz)
endif()
