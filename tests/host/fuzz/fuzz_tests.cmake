# The asset pack: manifests, maps and clip definitions.
zv_fuzz_test(NAME asset_pack_fuzz MAX_LEN 8192 CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus
  CODE ${CMAKE_SOURCE_DIR}/code/platform/assets.cpp ${CMAKE_SOURCE_DIR}/code/platform/clip.cpp
       ${CMAKE_SOURCE_DIR}/code/host/asset_check.cpp)
# The manifest reader, on manifests as a player may write them: small ones, so that a run
# costs what the reader does with a manifest and not the JSON library's parse of a large one.
zv_fuzz_test(NAME asset_manifest_fuzz MAX_LEN 480 CORPUS ${CMAKE_CURRENT_LIST_DIR}/manifest_corpus
  CODE ${CMAKE_SOURCE_DIR}/code/platform/assets.cpp LIBRARY_UNGUIDED)
