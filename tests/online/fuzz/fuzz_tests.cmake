# The answer forms and the screens that read them; the trade's creature record.
zv_fuzz_test(NAME answer_form_fuzz MAX_LEN 8192 CORPUS ${CMAKE_CURRENT_LIST_DIR}/answer_corpus
  CODE ${CMAKE_SOURCE_DIR}/code/platform/http.cpp ${CMAKE_SOURCE_DIR}/code/shell/online_form.cpp
       ${CMAKE_SOURCE_DIR}/code/online/slot_import.cpp ${CMAKE_SOURCE_DIR}/code/online/screen_Profile_Save.cpp
       ${CMAKE_SOURCE_DIR}/code/online/screen_Profile_Import.cpp ${CMAKE_SOURCE_DIR}/code/online/screen_Mystery_Gift.cpp
       ${CMAKE_SOURCE_DIR}/code/online/screen_Catalox.cpp ${CMAKE_SOURCE_DIR}/code/online/screen_Trading.cpp
       ${CMAKE_SOURCE_DIR}/code/data/slot_strings.cpp)
zv_fuzz_test(NAME trade_record_fuzz MAX_LEN 2048 CORPUS ${CMAKE_CURRENT_LIST_DIR}/trade_corpus
  CODE ${CMAKE_SOURCE_DIR}/code/online/screen_Trading.cpp ${CMAKE_SOURCE_DIR}/code/data/pending_trade.cpp
       ${CMAKE_SOURCE_DIR}/code/platform/value.cpp)
