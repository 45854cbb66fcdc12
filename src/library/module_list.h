// Queries of the installation's module list, and the French texts of the
// output error codes.
#pragma once

#include <cstdint>
#include <string>

namespace kvo {

// Writes into the first 60 characters of EXTENSION_NDC the note extension
// (between the first and the last "*") of the first listed module whose
// number is the smallest not below NUMERO; the first listed module when every
// number is below. Left unchanged when the module list cannot be opened.
void UTL_00_LIRE_EXTENSION_NDC_MODULE(std::int32_t NUMERO, std::string& EXTENSION_NDC);

// The same for the error-file extension (between the first and the last "&").
void UTL_00_LIRE_EXTENSION_ERR_MODULE(std::int32_t NUMERO, std::string& EXTENSION_ERR);

// The number of module lines among the first 100 lines of the list.
void UTL_00_NOMBRE_MODULE(std::int32_t& NOMBRE);

// The number of the module line of rank RANG (from 1); -100 when there is none.
void UTL_00_NUMERO_MODULE(std::int32_t RANG, std::int32_t& NUMERO);

// The 80-character French text of an output error code.
std::string UTL_00_ERR_MESSAGE(std::int32_t CODE_ERREUR);

}  // namespace kvo
