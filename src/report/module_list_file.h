// The module list file of the installation, as every reader of it sees it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// The folder beside the current one where the installation keeps its page
// templates and its module list.
inline constexpr std::string_view DOSSIER_EXE = "../exe/";

// Path of the module list, relative to the current folder.
std::string UTL_00_CHEMIN_LISTE_MODULES();

// The first 100 lines of the module list, each cut to largeur characters and
// then stripped of its leading blanks (other characters, tabs included, stay).
// When the file cannot be opened: the console line
// " ==> Liste des modules introuvable." and no lines.
std::optional<std::vector<std::string>> UTL_00_LIRE_LIGNES_LISTE_MODULES(std::size_t largeur);

// The module number of a module line: the integer field of its first four
// characters before the first double quote, blanks ignored (0 when that text
// is blank or missing); nothing when it does not read as an integer.
std::optional<std::int32_t> UTL_00_NUMERO_LIGNE_MODULE(std::string_view ligne);

// The entry (from 0) of the first module whose number is the smallest not
// below numero; entry 0 when every number is below.
std::size_t UTL_00_ENTREE_MODULE(std::span<const std::int32_t> numeros, std::int32_t numero);

}  // namespace kvo
