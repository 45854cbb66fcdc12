/*
 * Copies whole records between a source table and a compact selection table, in either direction,
 * for texts, integers and reals. The public routines only choose the direction and the element
 * copy; one shared traversal checks the sizes and record numbers and works out both positions.
 * Texts are refitted to the length of the table that receives them.
 */
#include "library/pointed_lists.h"

#include <string>
#include <string_view>

#include "core/text.h"
#include "core/uef_utilities.h"

namespace kvo {

namespace {

// A call outside the tables is a programming error: the message, then the stop.
void LOC_EXIGER(bool condition, std::string_view routine, std::string_view texte) {
  // The message strings are built only on failure, so a passing check inside the loop costs a
  // comparison.
  if (!condition) UEF_ASSERT(false, std::string(routine) + " : " + std::string(texte));
}

// Runs the copies of one call: copie(j, i, k) moves element j of selection
// column i and of record k (all from 0). Record numbers outside the source,
// or a selection smaller than M x NS, stop the run: nothing is read or
// written outside the tables.
template <class Copie>
void LOC_PARCOURIR(std::string_view routine, std::size_t taille_sele, std::size_t taille_sourc,
                   std::span<const std::int32_t> LSELE, std::int32_t NS, std::int32_t M, Copie copie) {
  // Leaving here keeps a zero M out of the division below and negative counts out of the unsigned
  // conversions.
  if (NS <= 0 || M <= 0) return;
  const auto ns = static_cast<std::size_t>(NS), m = static_cast<std::size_t>(M);
  // Only complete records count: 10 elements with M = 3 make 3 records.
  const std::size_t enregistrements = taille_sourc / m;
  LOC_EXIGER(LSELE.size() >= ns && taille_sele >= ns * m, routine, "liste ou selection plus courte que demande");
  for (std::size_t i = 0; i < ns; ++i) {
    const std::int32_t k = LSELE[i];
    // Checked column by column, so the columns before a bad number have already been copied when
    // the run stops.
    LOC_EXIGER(k >= 1 && static_cast<std::size_t>(k) <= enregistrements, routine,
               "numero d'enregistrement hors de la table source");
    // With M = 3 and LSELE = {4, 2}, selection places 0-2 pair with source places 9-11, then 3-5
    // with 3-5.
    for (std::size_t j = 0; j < m; ++j) copie(j + i * m, j + (static_cast<std::size_t>(k) - 1) * m);
  }
}

// Both spans are writable because either table can be the destination; the traversal and its
// checks are the same both ways.
template <class T>
void LOC_TRAITER(std::string_view routine, std::span<T> SELE, std::span<T> SOURC, std::span<const std::int32_t> LSELE,
                 std::int32_t NS, std::int32_t M, std::int32_t sens) {
  if (sens == SELECTIONNER) {
    LOC_PARCOURIR(routine, SELE.size(), SOURC.size(), LSELE, NS, M,
                  [&](std::size_t s, std::size_t o) { SELE[s] = SOURC[o]; });
  } else {
    LOC_PARCOURIR(routine, SELE.size(), SOURC.size(), LSELE, NS, M,
                  [&](std::size_t s, std::size_t o) { SOURC[o] = SELE[s]; });
  }
}

}  // namespace

void UTI_SELECTIONNE_LISTE_POINTEE_C(TableTextes SELE, std::span<const std::string> SOURC,
                                     std::span<const std::int32_t> LSELE, std::int32_t NS, std::int32_t M) {
  LOC_PARCOURIR("UTI_SELECTIONNE_LISTE_POINTEE_C", SELE.textes.size(), SOURC.size(), LSELE, NS, M,
                [&](std::size_t s, std::size_t o) { SELE.textes[s] = text::fixed(SOURC[o], SELE.longueur); });
}

void UTI_TRAITE_LISTE_POINTEE_C(TableTextes SELE, TableTextes SOURC, std::span<const std::int32_t> LSELE,
                                std::int32_t NS, std::int32_t M, std::int32_t sens) {
  if (sens == SELECTIONNER) {
    // Delegating means that a failed check in this direction is reported under the name of the
    // selection routine.
    UTI_SELECTIONNE_LISTE_POINTEE_C(SELE, SOURC.textes, LSELE, NS, M);
    return;
  }
  LOC_PARCOURIR("UTI_TRAITE_LISTE_POINTEE_C", SELE.textes.size(), SOURC.textes.size(), LSELE, NS, M,
                [&](std::size_t s, std::size_t o) { SOURC.textes[o] = text::fixed(SELE.textes[s], SOURC.longueur); });
}

void UTI_TRAITE_LISTE_POINTEE_E(std::span<std::int32_t> SELE, std::span<std::int32_t> SOURC,
                                std::span<const std::int32_t> LSELE, std::int32_t NS, std::int32_t M,
                                std::int32_t sens) {
  LOC_TRAITER("UTI_TRAITE_LISTE_POINTEE_E", SELE, SOURC, LSELE, NS, M, sens);
}

void UTI_TRAITE_LISTE_POINTEE_S(std::span<float> SELE, std::span<float> SOURC, std::span<const std::int32_t> LSELE,
                                std::int32_t NS, std::int32_t M, std::int32_t sens) {
  LOC_TRAITER("UTI_TRAITE_LISTE_POINTEE_S", SELE, SOURC, LSELE, NS, M, sens);
}

}  // namespace kvo
