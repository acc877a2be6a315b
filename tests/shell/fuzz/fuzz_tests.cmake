# The settings file.
zv_fuzz_test(NAME settings_file_fuzz MAX_LEN 4096 CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus
  CODE ${CMAKE_SOURCE_DIR}/code/shell/game_settings.cpp ${CMAKE_SOURCE_DIR}/code/platform/browser.cpp
       ${CMAKE_SOURCE_DIR}/code/platform/http.cpp)
