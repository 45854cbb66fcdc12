// Numbered file units: free unit numbers, opening and closing with a console
// diagnostic, and the reading of one value from a key-value text file.
//
// A unit is open when core's unit table holds it (output channels) or when
// the library holds it for reading. Status codes: 0 success, 20 a unit in the
// wrong state, 1 a failed opening (after its diagnostic) or a key not found,
// other numbers the system's errno values of a failed open or close.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kvo {

// True when unit n is open, in core's unit table or for reading here.
bool UTI_UNITE_OUVERTE(std::int32_t unite);

// The first of the units 1 to 99 that is not open; 0 when all are.
void UTI_RECHERCHE_UNITE_LIBRE(std::int32_t& unite);

// UNITES(1..N) receive the free units found from the first number given up
// to 99 (the first number is always tested); 0 in the places left.
void UTI_RECHERCHE_UNITES_LIBRES(std::span<std::int32_t> UNITES, std::int32_t N, std::int32_t premiere);

// Closes the unit when it is open; with the check flag 1 a unit that is not
// open gives 20. A status other than 0 is written on the console.
void UTI_FERMER_FICHIER(std::int32_t unite, std::int32_t verification, std::int32_t& code);

// Opens the unit on the named file, or on its default file for the name
// "-PRECONNECTE" (accepted silently when the unit is already open), with the
// open status (OLD, NEW, REPLACE, SCRATCH, UNKNOWN), access (SEQUENTIAL,
// DIRECT, APPEND), form (FORMATTED, UNFORMATTED) and record length. Code 0 on
// success, 1 after the console diagnostic of any failure.
void UTI_OUVRIR_FICHIER(std::int32_t unite, std::string_view nom, std::string_view statut, std::string_view acces,
                        std::string_view forme, std::int32_t longueur, std::int32_t& code);

// Reads the key-value file open for reading on the unit from its start until
// the key: the value (cut or padded to the length of the caller's text) and
// code 0; 1 when the key is not found, the value then holding that of the last
// entry read; 20 when the unit is not open for reading.
void UTI_LECTURE_FICHIER_COMMUNICATION_CHAINE(std::int32_t unite, std::string_view cle, std::string& valeur,
                                              std::int32_t& code);

}  // namespace kvo
