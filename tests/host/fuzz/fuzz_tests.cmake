# The asset pack: manifests, maps and clip definitions.
zv_fuzz_test(NAME asset_pack_fuzz MAX_LEN 8192 CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus
  CODE ${CMAKE_SOURCE_DIR}/code/platform/assets.cpp ${CMAKE_SOURCE_DIR}/code/platform/clip.cpp
       ${CMAKE_SOURCE_DIR}/code/host/asset_check.cpp)
