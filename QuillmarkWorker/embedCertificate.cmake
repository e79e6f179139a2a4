# cmake -DINPUT=<pem file> -DOUTPUT=<.cpp> -DSYMBOL=<name> -P embedCertificate.cmake
# Writes one carried CA certificate as a C++ text constant: a line break, the
# BEGIN line, the Base64 lines, the END line and a final line break.
file(READ "${INPUT}" pem)
string(REGEX MATCH "-----BEGIN CERTIFICATE-----[A-Za-z0-9+/=\r\n]*-----END CERTIFICATE-----" block "${pem}")
if(block STREQUAL "")
    message(FATAL_ERROR "${INPUT} holds no PEM certificate")
endif()
string(REPLACE "\r" "" block "${block}")
string(REPLACE "\n" "\\n\"\n    \"" body "${block}")
file(WRITE "${OUTPUT}.new"
    "// Generated from ${INPUT} by the build; not kept in the sources.\n"
    "#include \"QuillmarkWorker/caCertificates.h\"\n\n"
    "const char ${SYMBOL}[] =\n    \"\\n\"\n    \"${body}\\n\";\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
