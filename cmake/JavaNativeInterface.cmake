# jni.h for the parts that talk to a Java virtual machine: the phone's NDK has it in its sysroot;
# on the desktop it comes from the JDK (CMake's FindJNI looks through JAVA_HOME, and another JDK
# may sit beside Debian's, so Debian's OpenJDK 17 is the default when nothing else is said).
# Headers only: the VM itself is linked by whoever starts one, the JVM tests here and the
# phone's runtime there.
add_library(pathfork_jni_headers INTERFACE)
if(NOT ANDROID)
  if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64)
    set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-amd64)
  endif()
  find_package(JNI REQUIRED COMPONENTS JVM)
  target_link_libraries(pathfork_jni_headers INTERFACE JNI::JNI)
endif()
