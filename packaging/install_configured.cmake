# Installs a file made from a template at install time, once the prefix is known: the desktop
# entry names the installed program by its full path, and the manual page the data folder, while
# `cmake --install --prefix` and the package may choose another prefix than the build did.
#
# Set before including, the folders relative to the prefix:
#   udderfall_template     the template, whose @PROGRAM@, @EDITOR@, @DATADIR@, @VERSION@ and @APP_ID@
#                          are filled
#   udderfall_name         the installed file's name (".gz" is added when compressed)
#   udderfall_destination  where it goes
#   udderfall_compress     whether to compress it with gzip, as manual pages are
#   udderfall_program_dir, udderfall_data_dir, udderfall_version, udderfall_app_id, udderfall_staging
set(PROGRAM "${CMAKE_INSTALL_PREFIX}/${udderfall_program_dir}/udderfall")
set(EDITOR "${CMAKE_INSTALL_PREFIX}/${udderfall_program_dir}/udderfall-editor")
set(DATADIR "${CMAKE_INSTALL_PREFIX}/${udderfall_data_dir}")
set(VERSION "${udderfall_version}")
set(APP_ID "${udderfall_app_id}")
# one staging folder per destination, so that installs into two places never share a file
string(MD5 udderfall_key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(udderfall_made "${udderfall_staging}/${udderfall_key}/${udderfall_name}")
configure_file("${udderfall_template}" "${udderfall_made}" @ONLY)
if(udderfall_compress)
  # -n: no name nor time in the header, so that two builds give the same bytes
  execute_process(COMMAND gzip -9nf "${udderfall_made}" RESULT_VARIABLE udderfall_failed)
  if(udderfall_failed)
    message(FATAL_ERROR "Cannot compress ${udderfall_made}")
  endif()
  string(APPEND udderfall_made .gz)
endif()
file(INSTALL "${udderfall_made}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${udderfall_destination}")
