# The mailing and the maintenance listings (plain C++).
add_executable(mailing_tests family/mailing_test.cpp)
target_link_libraries(mailing_tests PRIVATE almavor_family GTest::gtest_main)
gtest_discover_tests(mailing_tests DISCOVERY_TIMEOUT 60)
