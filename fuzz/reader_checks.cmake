# The reader properties shared by the fuzz targets and the regression tests of the normal
# suite (tests/fuzz_regressions), which include this file too.
include_guard(GLOBAL)
add_library(qiro_reader_checks STATIC
    ${CMAKE_CURRENT_LIST_DIR}/reader_checks.cpp ${CMAKE_CURRENT_LIST_DIR}/reader_checks.h)
target_include_directories(qiro_reader_checks PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(qiro_reader_checks PUBLIC qiro_document)

# The configuration record of the input method, once its reader is part of the build.
if(TARGET qiro_integration AND NOT TARGET qiro_config_checks)
    add_library(qiro_config_checks STATIC
        ${CMAKE_CURRENT_LIST_DIR}/config_checks.cpp ${CMAKE_CURRENT_LIST_DIR}/config_checks.h)
    target_include_directories(qiro_config_checks PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(qiro_config_checks PUBLIC qiro_integration)
endif()

# The drawing of a skin that was read, once the renderer is part of the build.
if(TARGET qiro_rendering AND NOT TARGET qiro_render_checks)
    add_library(qiro_render_checks STATIC
        ${CMAKE_CURRENT_LIST_DIR}/render_checks.cpp ${CMAKE_CURRENT_LIST_DIR}/render_checks.h)
    target_include_directories(qiro_render_checks PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(qiro_render_checks PUBLIC qiro_rendering)
endif()

# The lint's rules over a skin that was read, with the renderer.
if(TARGET qiro_rendering AND NOT TARGET qiro_lint_checks)
    add_library(qiro_lint_checks STATIC
        ${CMAKE_CURRENT_LIST_DIR}/lint_checks.cpp ${CMAKE_CURRENT_LIST_DIR}/lint_checks.h)
    target_include_directories(qiro_lint_checks PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(qiro_lint_checks PUBLIC qiro_rendering)
endif()

# The export of a skin that was read as fcitx5 themes, once the export is part of the build.
if(TARGET qiro_fcitx5_theme AND NOT TARGET qiro_theme_checks)
    add_library(qiro_theme_checks STATIC
        ${CMAKE_CURRENT_LIST_DIR}/theme_checks.cpp ${CMAKE_CURRENT_LIST_DIR}/theme_checks.h)
    target_include_directories(qiro_theme_checks PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(qiro_theme_checks PUBLIC qiro_fcitx5_theme)
endif()
