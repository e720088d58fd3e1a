# The Java bridge in a real JVM: test-only Java classes are compiled at build time, then
# `java` loads the Release shared library and drives it (tests/shell/jvm/). The sanitizer
# build does not load the library into a JVM, so the test exists only without sanitizers.
if(NOT TIDDOK_SANITIZE)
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

    set(classpath_full ${jvm_out}/full)
    set(classpath_nobuy ${jvm_out}/nobuy:${jvm_out}/full)
    set(classpath_noclass ${jvm_out}/noclass)
    foreach(mode full nobuy noclass)
      add_test(NAME shell_jvm_bridge_${mode}
        COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -cp ${classpath_${mode}} bridgetest.BridgeTest
                ${mode} $<TARGET_FILE:tiddok_shared> ${jvm_src}/fixtures)
      set_tests_properties(shell_jvm_bridge_${mode} PROPERTIES
        LABELS release
        FAIL_REGULAR_EXPRESSION "WARNING in native method|WARNING: JNI local refs|FATAL ERROR|FAIL \\[")
    endforeach()
  endif()
endif()
