# The services client speaks HTTP through cpp-httplib and hashes secrets with OpenSSL's libcrypto;
# the embedded backend keeps its scores in SQLite. Nothing outside this folder (and the
# larkspur-services program) touches them.
pkg_check_modules(LARK_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(LARK_CRYPTO REQUIRED IMPORTED_TARGET libcrypto)
target_link_libraries(${LARK_FOLDER_TARGET} PUBLIC PkgConfig::LARK_HTTPLIB PkgConfig::LARK_CRYPTO)
target_link_libraries(${LARK_FOLDER_TARGET} PRIVATE SQLite::SQLite3)
lark_link_folder(${LARK_FOLDER_TARGET} store)
