# qiro_add_test(NAME [WIDGETS] SOURCES src... LIBS lib...)
# One GoogleTest executable whose cases CTest runs one by one, headless. WIDGETS starts a
# QApplication instead of a QGuiApplication.
find_package(GTest REQUIRED)
include(GoogleTest)

function(qiro_add_test name)
    cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_WIDGETS)
        set(test_main qiro_test_main_widgets)
    else()
        set(test_main qiro_test_main_gui)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} qiro_test_support ${test_main})
    # The test main sets QT_QPA_PLATFORM, QIRO_SOURCE_DIR and QIRO_BINARY_DIR for the cases.
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
