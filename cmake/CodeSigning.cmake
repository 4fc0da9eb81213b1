# Authenticode signing of the Windows programs with the publisher's
# certificate, off unless OXU_SIGN_CERT names one. The password of the key or
# of the PKCS#12 file is read from the environment variable OXU_SIGN_PASSWORD
# while the build runs, so that it is never in the cache or on a command line;
# SOURCE_DATE_EPOCH, when set, fixes the signing time.
set(OXU_SIGN_CERT "" CACHE FILEPATH
    "Code-signing certificate: a PEM chain (the publisher's first) or a PKCS#12 file; empty builds unsigned programs")
set(OXU_SIGN_KEY "" CACHE FILEPATH "PEM private key of OXU_SIGN_CERT; empty for a PKCS#12 file")
set(OXU_SIGN_URL "" CACHE STRING "Publisher's web address that the signature carries")
set(OXU_SIGN_TIMESTAMP_URL "" CACHE STRING "RFC 3161 time-stamp server; empty signs without a time stamp")

if(OXU_SIGN_CERT)
  find_program(OXU_OSSLSIGNCODE osslsigncode)
  find_program(OXU_OPENSSL openssl)
  if(NOT OXU_OSSLSIGNCODE OR NOT OXU_OPENSSL)
    message(FATAL_ERROR "Signing (OXU_SIGN_CERT) needs osslsigncode and openssl: scripts/setup.sh installs them")
  endif()
  foreach(file IN ITEMS ${OXU_SIGN_CERT} ${OXU_SIGN_KEY})
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "Signing: ${file} does not exist")
    endif()
  endforeach()
endif()
# The programs are linked and signed again when these settings change (also
# when signing is switched off) or the certificate and key files do.
set(OXU_SIGNING_SETTINGS ${CMAKE_BINARY_DIR}/signing-settings.txt)
file(CONFIGURE OUTPUT ${OXU_SIGNING_SETTINGS}
     CONTENT "${OXU_SIGN_CERT}\n${OXU_SIGN_KEY}\n${OXU_SIGN_URL}\n${OXU_SIGN_TIMESTAMP_URL}\n")

# Signs the program after every link, under the description its version
# information carries (oxu_program_identity).
function(oxu_sign_program target)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${OXU_SIGNING_SETTINGS})
  if(NOT OXU_SIGN_CERT)
    return()
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${OXU_SIGN_CERT} ${OXU_SIGN_KEY})
  get_property(description GLOBAL PROPERTY OXU_FILE_DESCRIPTION_${target})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env OSSLSIGNCODE=${OXU_OSSLSIGNCODE} OPENSSL=${OXU_OPENSSL}
            ${PROJECT_SOURCE_DIR}/scripts/sign-program.sh $<TARGET_FILE:${target}> ${description}
            "${OXU_SIGN_URL}" "${OXU_SIGN_TIMESTAMP_URL}" ${OXU_SIGN_CERT} ${OXU_SIGN_KEY}
    VERBATIM)
endfunction()
