# One interface target carries the language level, warnings and sanitizer switches for every target.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

# Every build the tests run in keeps its assertions; only the Release build that players get leaves them out. Its
# debug information is the line tables (-g1): a backtrace, a sanitizer's report or a debugger still names file and
# line, and the tests' files compile in two thirds of the time that full debug information takes (the same code is
# generated either way). A build for stepping through the code with its variables is a Debug build.
string(REPLACE "-DNDEBUG" "" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")

add_library(project_flags INTERFACE)
target_compile_options(project_flags INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
    $<$<BOOL:${KESTREL_WERROR}>:-Werror>)
# GCC 12 sees overlapping copies in std::string's insert at the front ("(" + text) once it is inlined at -O2 and
# above, where there are none; GCC 13 no longer does.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(project_flags INTERFACE -Wno-restrict)
endif()
target_compile_definitions(project_flags INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT)
# What players get names no folder of the machine that built it, so that a build elsewhere gives the same bytes: the
# source and build folders are recorded relative to the source. Builds for working on the code keep the full paths,
# by which a debugger finds the sources.
target_compile_options(project_flags INTERFACE
    $<$<CONFIG:Release>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build>)
if(KESTREL_SANITIZE)
    # At -O1, as the sanitizers' own guides advise: the checks are the same, and instrumented code compiles in two
    # thirds of the time it takes at -O2.
    target_compile_options(project_flags INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer -O1)
    target_link_options(project_flags INTERFACE -fsanitize=address,undefined)
endif()
if(KESTREL_THREAD_SANITIZER)
    target_compile_options(project_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(project_flags INTERFACE -fsanitize=thread)
endif()

# Window tests run on Qt's offscreen platform, on a screen as large as the virtual X server's, where each window
# opens at its designed place.
set(KESTREL_TEST_PLATFORM "offscreen:configfile=${PROJECT_SOURCE_DIR}/test_support/gui/offscreen_screen.json")

# Tests get a helper: one executable per library, discovered by CTest, GUI ones on the offscreen platform. A build
# without tests (KESTREL_TESTS off) defines none; the tests' own helper programs are defined all the same but never
# built, as nothing depends on them there. Of the sources, those of the other system are left out (see
# SystemFiles.cmake).
function(kestrel_add_test name)
    if(NOT KESTREL_TESTS)
        return()
    endif()
    cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
    kestrel_system_files(sources ${T_SOURCES})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE project_flags GTest::gtest ${T_LIBS})
    if(T_GUI AND CMAKE_CROSSCOMPILING)
        # As below, one test per executable under Wine; the windows need the X display that the leg provides. The
        # programs' manifest makes the windows aware of the monitor's dpi, as the programs' are.
        target_link_libraries(${name} PRIVATE kestrel_gui_test_main kestrel_gui_manifest)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES TIMEOUT 1200
            ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix;WINEDEBUG=-all")
    elseif(T_GUI)
        # a main of our own creates the application object that window tests need
        target_link_libraries(${name} PRIVATE kestrel_gui_test_main)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${KESTREL_TEST_PLATFORM}"
            DISCOVERY_MODE PRE_TEST)
    elseif(CMAKE_CROSSCOMPILING)
        # Each start of Wine costs seconds: the whole executable is one test, run through the emulator once, in
        # the prefix that the Windows leg makes in the build folder. A whole executable may take minutes on a busy
        # machine (the finder's window tests took four under Wine beside a build): its time limit only bounds a
        # failure.
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES TIMEOUT 1200
            ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix;WINEDEBUG=-all")
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
    endif()
endfunction()

# kestrel_add_screen_tests(TEST): runs the window test executable's OpensOnTheScreen tests on a screen of 1280 x 800
# at the desktop scalings of 100, 125 and 150 %: Qt's scale factor under a window manager, Wine's dpi.
function(kestrel_add_screen_tests name)
    if(NOT KESTREL_TESTS)
        return()
    endif()
    set(filter --gtest_filter=*OpensOnTheScreen*)
    if(CMAKE_CROSSCOMPILING)
        foreach(dpi 96 120 144)
            add_test(NAME ${name}_on_small_screen_${dpi}dpi
                COMMAND ${PROJECT_SOURCE_DIR}/test_support/gui/on_small_screen_windows.sh ${dpi}
                    $<TARGET_FILE:${name}> ${filter})
            set_tests_properties(${name}_on_small_screen_${dpi}dpi PROPERTIES
                ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix-still;WINEDEBUG=-all")
        endforeach()
    else()
        # Under Qt also at 200 %, and on a netbook's 1024 x 600 at 200 %; each again where the desktop offers only
        # DejaVu, as the windows draw the fonts the programs carry.
        foreach(screen 1280x800:1 1280x800:1.25 1280x800:1.5 1280x800:2 1024x600:2)
            string(REPLACE ":" ";" screen ${screen})
            list(GET screen 0 size)
            list(GET screen 1 scale)
            set(test ${name}_on_small_screen_x${scale})
            if(NOT size STREQUAL "1280x800")
                set(test ${name}_on_${size}_x${scale})
            endif()
            set(run ${PROJECT_SOURCE_DIR}/test_support/gui/on_small_screen_linux.sh ${size} ${scale}
                $<TARGET_FILE:${name}> ${filter})
            add_test(NAME ${test} COMMAND ${run})
            add_test(NAME ${test}_dejavu_only COMMAND ${run})
            set_tests_properties(${test}_dejavu_only PROPERTIES
                ENVIRONMENT "FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/test_support/gui/dejavu_only.conf")
        endforeach()
    endif()
endfunction()
