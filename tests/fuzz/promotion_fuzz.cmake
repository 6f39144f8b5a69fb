# The promotion metadata parser (services/promotion/PromotionMetadata.cpp).
set(promotion_parser ${CMAKE_SOURCE_DIR}/services/promotion/PromotionMetadata.cpp)
add_executable(promotion_fuzz_replay PromotionFuzzer.cpp FuzzReplay.cpp ${promotion_parser})
target_link_libraries(promotion_fuzz_replay PRIVATE easel_base PkgConfig::JANSSON)
add_test(NAME promotion_fuzz_seeds COMMAND promotion_fuzz_replay ${CMAKE_CURRENT_SOURCE_DIR}/seeds/promotion)

if(CMAKE_CXX_COMPILER_ID MATCHES Clang)
  add_executable(promotion_fuzzer PromotionFuzzer.cpp ${promotion_parser})
  chalkwick_fuzzer(promotion_fuzzer)
  target_link_libraries(promotion_fuzzer PRIVATE easel_base PkgConfig::JANSSON)
endif()
