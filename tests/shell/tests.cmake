# The Java bridge in a real JVM: test-only Java classes are compiled at build time, then
# `java` loads the Release shared library and drives it (tests/shell/jvm/). The sanitizer
# build does not load the library into a JVM, so the test exists only without sanitizers.
if(NOT TIDDOK_SANITIZE)
  # What the shipped library exports (nm -D) is exactly the entry points docs/android.md lists.
  add_test(NAME shell_library_exports
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/exports_check.sh $<TARGET_FILE:tiddok_shared> ${CMAKE_SOURCE_DIR}/docs/android.md)
  set_tests_properties(shell_library_exports PROPERTIES LABELS release)

  find_package(Java 11 COMPONENTS Runtime Development)
  if(NOT Java_FOUND)
    message(STATUS "No JDK found: the JVM bridge test is skipped")
  else()
    set(jvm_src ${CMAKE_CURRENT_LIST_DIR}/jvm)
    set(jvm_out ${CMAKE_BINARY_DIR}/tests/shell/jvm)
    file(GLOB_RECURSE jvm_common CONFIGURE_DEPENDS ${jvm_src}/common/*.java)
    set(jvm_full ${jvm_src}/full/com/moravel/tiddok/Bomb.java)
    set(jvm_nobuy ${jvm_src}/nobuy/com/moravel/tiddok/Bomb.java)
    set(javac_flags --release 11 -Xlint:all -Werror -encoding UTF-8)
    # full: everything; nobuy: only its Bomb, put in front of full on the class path;
    # noclass: full without com.moravel.tiddok.Bomb.
    add_custom_command(OUTPUT ${jvm_out}/classes.stamp
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${jvm_out}/full ${jvm_out}/nobuy ${jvm_out}/noclass
      COMMAND ${Java_JAVAC_EXECUTABLE} ${javac_flags} -d ${jvm_out}/full ${jvm_common} ${jvm_full}
      COMMAND ${Java_JAVAC_EXECUTABLE} ${javac_flags} -cp ${jvm_out}/full -d ${jvm_out}/nobuy ${jvm_nobuy}
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${jvm_out}/full ${jvm_out}/noclass
      COMMAND ${CMAKE_COMMAND} -E rm -f ${jvm_out}/noclass/com/moravel/tiddok/Bomb.class
      COMMAND ${CMAKE_COMMAND} -E touch ${jvm_out}/classes.stamp
      DEPENDS ${jvm_common} ${jvm_full} ${jvm_nobuy}
      COMMENT "Compiling the JVM bridge test classes")
    add_custom_target(shell_jvm_classes ALL DEPENDS ${jvm_out}/classes.stamp)
    add_dependencies(shell_jvm_classes tiddok_shared)

    # The test-driver natives (NativeProbe) reach the game's state, which the shipped library
    # keeps to itself (it exports only its JNI entry points): the bridge tests load a test-only
    # library of their own holding the same objects as libtiddok.so and the probe natives.
    add_library(tiddok_jvm_probe SHARED ${jvm_src}/probe/JniProbe.cpp)
    tiddok_add_game_objects(tiddok_jvm_probe)
    target_include_directories(tiddok_jvm_probe PRIVATE ${CMAKE_SOURCE_DIR})
    target_include_directories(tiddok_jvm_probe SYSTEM PRIVATE ${JNI_INCLUDE_DIRS})
    tiddok_warnings(tiddok_jvm_probe)
    add_dependencies(shell_jvm_classes tiddok_jvm_probe)
    set(jvm_java ${Java_JAVA_EXECUTABLE} -Xcheck:jni)
    set(jvm_probe $<TARGET_FILE:tiddok_jvm_probe>)

    set(classpath_full ${jvm_out}/full)
    set(classpath_nobuy ${jvm_out}/nobuy:${jvm_out}/full)
    set(classpath_noclass ${jvm_out}/noclass)
    foreach(mode full nobuy noclass)
      add_test(NAME shell_jvm_bridge_${mode}
        COMMAND ${jvm_java} -cp ${classpath_${mode}} bridgetest.BridgeTest
                ${mode} ${jvm_probe} ${jvm_src}/fixtures)
      set_tests_properties(shell_jvm_bridge_${mode} PROPERTIES
        LABELS release
        FAIL_REGULAR_EXPRESSION "WARNING in native method|WARNING: JNI local refs|FATAL ERROR|FAIL \\[")
    endforeach()

    # Progress kept on Android: a start through the renderer's natives saves into the files
    # folder handed over; a second JVM started the same way reads it back.
    set(android_files ${jvm_out}/android-files)
    foreach(mode write read)
      add_test(NAME shell_jvm_android_${mode}
        COMMAND ${jvm_java} -Dtiddok.files=${android_files} -cp ${classpath_full} bridgetest.BridgeTest
                android-${mode} ${jvm_probe} ${TIDDOK_ASSET_DIR})
      set_tests_properties(shell_jvm_android_${mode} PROPERTIES LABELS release
        FAIL_REGULAR_EXPRESSION "WARNING in native method|WARNING: JNI local refs|FATAL ERROR|FAIL \\[")
    endforeach()
    set_tests_properties(shell_jvm_android_write PROPERTIES FIXTURES_SETUP android_saved)
    set_tests_properties(shell_jvm_android_read PROPERTIES FIXTURES_REQUIRED android_saved)

    # The shipped library as a phone runs it: a stand-in for the GLSurfaceView renderer gives
    # it an off-screen GL ES context (EGL with Mesa, libtiddok_jvm_gl.so: no game code), then
    # frames, touches, the back key and a lost context through its natives alone; what it draws
    # is compared with the desktop game's screenshots of the same frames (phone_frames.sh).
    pkg_check_modules(EGL IMPORTED_TARGET egl)
    if(EGL_FOUND AND TARGET tiddok_game)
      add_library(tiddok_jvm_gl SHARED ${jvm_src}/gl/OffscreenGl.cpp)
      target_include_directories(tiddok_jvm_gl SYSTEM PRIVATE ${JNI_INCLUDE_DIRS})
      target_link_libraries(tiddok_jvm_gl PRIVATE PkgConfig::EGL ${TIDDOK_GL_LIB})
      tiddok_warnings(tiddok_jvm_gl)
      add_dependencies(shell_jvm_classes tiddok_jvm_gl)
      set(phone ${jvm_out}/phone)
      add_test(NAME shell_jvm_phone_frames
        COMMAND ${jvm_src}/phone_frames.sh $<TARGET_FILE:tiddok_game> ${phone}/desktop
                ${jvm_java} -Djava.awt.headless=true -Dtiddok.gl=$<TARGET_FILE:tiddok_jvm_gl>
                -Dtiddok.files=${phone}/files -Dtiddok.refs=${phone}/desktop -Dtiddok.out=${phone}/frames
                -cp ${classpath_full} bridgetest.BridgeTest phone $<TARGET_FILE:tiddok_shared> ${TIDDOK_ASSET_DIR})
      set_tests_properties(shell_jvm_phone_frames PROPERTIES LABELS release TIMEOUT 300
        FAIL_REGULAR_EXPRESSION "WARNING in native method|WARNING: JNI local refs|FATAL ERROR|FAIL \\[")
    else()
      message(STATUS "No EGL or no desktop game: the phone frames test is skipped")
    endif()
  endif()
endif()
