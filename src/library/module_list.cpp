/*
 * Answers queries on the installation's module list (extension texts, module count, number by
 * rank) and supplies the error texts. Each list query reads the lines afresh and applies one
 * shared test for what counts as a module line, so the count and the ranks agree. When the reader
 * returns nothing, the query leaves its output argument as it was. The error texts are a separate
 * lookup that does not touch the list.
 */
#include "library/module_list.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/format.h"
#include "core/text.h"
#include "report/module_list_file.h"

namespace kvo {

namespace {

constexpr std::size_t kLigneExtension = 400;
constexpr std::size_t kLigneComptage = 300;
constexpr std::size_t kLargeurExtension = 60;
constexpr std::size_t kEntrees = 100;
// Fills the unused slots of the number table, and is also the answer for a rank without a module
// line.
constexpr std::int32_t kModuleAbsent = -100;

bool LOC_LIGNE_MODULE(std::string_view ligne) {
  // The blank test comes first because front() needs a non-empty line. Only a '#' in the very
  // first column excludes a line.
  return !text::trim_right(ligne).empty() && ligne.front() != '#';
}

// The module number; 0 when it does not read as an integer.
std::int32_t LOC_NUMERO(std::string_view ligne) { return UTL_00_NUMERO_LIGNE_MODULE(ligne).value_or(0); }

// The text strictly between the first and the last delimiter, in 60
// characters; blanks with fewer than two delimiters.
std::string LOC_ENTRE(std::string_view ligne, char delimiteur) {
  // With '*' as delimiter, "a*b*c*d" gives "b*c", and two adjacent delimiters give blanks.
  const std::size_t premier = ligne.find(delimiteur);
  const std::size_t dernier = ligne.rfind(delimiteur);
  if (premier == std::string_view::npos || dernier == premier) return std::string(kLargeurExtension, ' ');
  return text::fixed(ligne.substr(premier + 1, dernier - premier - 1), kLargeurExtension);
}

void LOC_LIRE_EXTENSION(std::int32_t numero, std::string& extension, char delimiteur) {
  std::array<std::int32_t, kEntrees> numeros;
  numeros.fill(kModuleAbsent);
  std::vector<std::string> extensions(kEntrees, std::string(kLargeurExtension, ' '));
  const auto lignes = UTL_00_LIRE_LIGNES_LISTE_MODULES(kLigneExtension);
  if (!lignes) return;
  std::size_t k = 0;
  // Skipped lines take no slot, so index k ties a number to the extension of the same line. The
  // loop relies on the reader returning at most kEntrees module lines.
  for (const std::string& ligne : *lignes) {
    if (!LOC_LIGNE_MODULE(ligne)) continue;
    numeros[k] = LOC_NUMERO(ligne);
    extensions[k] = LOC_ENTRE(ligne, delimiteur);
    ++k;
  }
  const std::size_t choix = UTL_00_ENTREE_MODULE(numeros, numero);
  if (extension.size() < kLargeurExtension) extension.resize(kLargeurExtension, ' ');
  // A buffer of 80 keeps its last 20 characters.
  extension.replace(0, kLargeurExtension, extensions[choix]);
}

}  // namespace

void UTL_00_LIRE_EXTENSION_NDC_MODULE(std::int32_t NUMERO, std::string& EXTENSION_NDC) {
  LOC_LIRE_EXTENSION(NUMERO, EXTENSION_NDC, '*');
}

void UTL_00_LIRE_EXTENSION_ERR_MODULE(std::int32_t NUMERO, std::string& EXTENSION_ERR) {
  LOC_LIRE_EXTENSION(NUMERO, EXTENSION_ERR, '&');
}

void UTL_00_NOMBRE_MODULE(std::int32_t& NOMBRE) {
  const auto lignes = UTL_00_LIRE_LIGNES_LISTE_MODULES(kLigneComptage);
  if (!lignes) return;
  std::int32_t n = 0;
  for (const std::string& ligne : *lignes)
    if (LOC_LIGNE_MODULE(ligne)) ++n;
  NOMBRE = n;
}

void UTL_00_NUMERO_MODULE(std::int32_t RANG, std::int32_t& NUMERO) {
  const auto lignes = UTL_00_LIRE_LIGNES_LISTE_MODULES(kLigneComptage);
  if (!lignes) return;
  std::int32_t rang = 0;
  for (const std::string& ligne : *lignes) {
    if (!LOC_LIGNE_MODULE(ligne)) continue;
    // Ranks start at 1, so a RANG of 0 or less matches no line and ends in -100.
    if (++rang == RANG) {
      NUMERO = LOC_NUMERO(ligne);
      return;
    }
  }
  NUMERO = kModuleAbsent;
}

std::string UTL_00_ERR_MESSAGE(std::int32_t CODE_ERREUR) {
  std::string_view texte;
  // In the module codes the hundreds digit is one above the module number and the tens digit tells
  // allocation (1) from opening (2): 1000220 is an opening error in module 01.
  switch (CODE_ERREUR) {
    case 0: texte = "Aucune erreur detectee"; break;
    case 1000010: texte = "Erreur d'Allocation dans le module principal :"; break;
    case 1000020: texte = "Erreur d'Ouverture de fichier dans le module principal :"; break;
    case 1000110: texte = "Erreur d'Allocation dans le module 00 :"; break;
    case 1000120: texte = "Erreur d'Ouverture de fichier dans le module 00 :"; break;
    case 1000210: texte = "Erreur d'Allocation dans le module 01 :"; break;
    case 1000220: texte = "Erreur d'Ouverture de fichier dans le module 01 :"; break;
    case 1000310: texte = "Erreur d'Allocation dans le module 02 :"; break;
    case 1000320: texte = "Erreur d'Ouverture de fichier dans le module 02 :"; break;
    case 1000330: texte = "Erreur dans l execution du batch tex2pdf :"; break;
    default:
      return text::fixed(fmt::format("(A, 1X, I0)", {std::string_view("Erreur non cataloguee :"),
                                                     static_cast<std::int64_t>(CODE_ERREUR)}),
                         80);
  }
  return text::fixed(texte, 80);
}

}  // namespace kvo
