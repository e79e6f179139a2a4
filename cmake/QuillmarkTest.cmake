# quillmark_add_test(NAME <name> SOURCES <files...> [LIBS <targets...>]
#                    [HELPERS <targets...>] [RESOURCE_LOCK <names...>]
#                    [MACHINE_LOCK <name>] [NATIVE])
#
# One GoogleTest program per subject. In the Windows build it runs under Wine in
# a copy of the build tree's prefix (fixture "wineprefix"), from a folder of its own,
# tests/<name>/, so a settings file next to it is seen by it and its HELPERS
# (programs it starts, copied beside it) and by no other test.
# NATIVE marks a test of platform-free code: it is also built in the native
# sanitizer build; tests without it exist only in the Windows build.
# MACHINE_LOCK serialises the test with every test of that lock name on the
# machine, also those of other build trees (RESOURCE_LOCK holds within one
# ctest run only): for tests of things that are one per machine, like ports.
function(quillmark_add_test)
    cmake_parse_arguments(T "NATIVE" "NAME;TIMEOUT;MACHINE_LOCK" "SOURCES;LIBS;HELPERS;RESOURCE_LOCK" ${ARGN})
    if((QUILLMARK_NATIVE AND NOT T_NATIVE) OR QUILLMARK_ADAPTER_ONLY)
        return()
    endif()
    set(dir ${CMAKE_BINARY_DIR}/tests/${T_NAME})
    if(QUILLMARK_NATIVE)
        add_executable(${T_NAME} ${T_SOURCES})
    else()
        # GoogleTest's watcher thread of the main thread starts before the tests.
        add_executable(${T_NAME} ${T_SOURCES} ${CMAKE_SOURCE_DIR}/testsupport/gtestWatcherStart.cpp)
    endif()
    target_link_libraries(${T_NAME} PRIVATE quillmarkOptions GTest::gtest_main ${T_LIBS})
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
    # Helpers are copied whenever they change, not only when the test relinks.
    set(copies "")
    foreach(helper ${T_HELPERS})
        set(copy ${dir}/.${helper}.copied)
        add_custom_command(OUTPUT ${copy}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${helper}> ${dir}/
            COMMAND ${CMAKE_COMMAND} -E touch ${copy}
            DEPENDS ${helper})
        list(APPEND copies ${copy})
    endforeach()
    if(copies)
        add_custom_target(${T_NAME}Helpers DEPENDS ${copies})
        add_dependencies(${T_NAME} ${T_NAME}Helpers)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    if(QUILLMARK_NATIVE)
        add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${dir})
    elseif(T_MACHINE_LOCK)
        add_test(NAME ${T_NAME}
            COMMAND flock -o -w ${T_TIMEOUT} /tmp/quillmark-${T_MACHINE_LOCK}.lock
                ${QUILLMARK_WINE_TEST} $<TARGET_FILE:${T_NAME}>
            WORKING_DIRECTORY ${dir})
    else()
        add_test(NAME ${T_NAME} COMMAND ${QUILLMARK_WINE_TEST} $<TARGET_FILE:${T_NAME}> WORKING_DIRECTORY ${dir})
    endif()
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
    if(NOT QUILLMARK_NATIVE)
        set_tests_properties(${T_NAME} PROPERTIES
            FIXTURES_REQUIRED wineprefix
            ENVIRONMENT "WINEPREFIX=${QUILLMARK_WINEPREFIX};WINEDEBUG=-all")
    endif()
    if(T_RESOURCE_LOCK)
        set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK "${T_RESOURCE_LOCK}")
    endif()
endfunction()

# A Wine test runs in a copy of its prefix with a wineserver of its own
# (scripts/wine-test.sh), which ends with the test.
set(QUILLMARK_WINE_TEST ${CMAKE_SOURCE_DIR}/scripts/wine-test.sh ${CMAKE_CROSSCOMPILING_EMULATOR})

if(NOT QUILLMARK_NATIVE)
    # The prefix belongs to the build tree; each test runs in a copy of it.
    set(QUILLMARK_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    add_test(NAME wineprefix.start
        COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-prefix.sh start ${QUILLMARK_WINEPREFIX} ${CMAKE_BINARY_DIR})
    add_test(NAME wineprefix.stop
        COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-prefix.sh stop ${QUILLMARK_WINEPREFIX} ${CMAKE_BINARY_DIR})
    set_tests_properties(wineprefix.start PROPERTIES FIXTURES_SETUP wineprefix TIMEOUT 300)
    set_tests_properties(wineprefix.stop PROPERTIES FIXTURES_CLEANUP wineprefix TIMEOUT 60)
endif()
