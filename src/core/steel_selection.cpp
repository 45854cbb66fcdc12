#include "core/steel_selection.h"

#include <array>
#include <cmath>

namespace kvo {

namespace {

struct Barre {
  std::string_view code;  // characters 2 to 4 of the label
  std::int32_t diametre;  // millimetres
};

// Tested in this order.
constexpr std::array<Barre, 9> BARRES = {{
    {"_6 ", 6}, {"_8 ", 8}, {"_10", 10}, {"_12", 12}, {"_14", 14}, {"_16", 16}, {"_20", 20}, {"_25", 25}, {"_32", 32},
}};

// The characters of s from position debut (from 0) to its end.
std::string_view reste(std::string_view s, std::size_t debut) { return s.substr(text::byte_offset(s, debut)); }

}  // namespace

void KVO_AJOUTER_SELECTION(UEF_VECTOR& selection, std::string_view libelle) {
  // A label shorter than 4 characters is read as padded with blanks.
  const std::string label = text::length(libelle) < 4 ? text::fixed(libelle, 4) : std::string(libelle);
  KVO_ASSERT(text::same_prefix(label, "P_", 2), " KVO_Ajouter_selection : Cas impossible 1");

  KVO_SELECTION_ACIER acier;
  acier.m_le_nombre = 1;
  const std::string code = text::cut(reste(label, 1), 3);
  for (const Barre& barre : BARRES) {
    if (text::same(code, barre.code)) {
      acier.m_le_diametre = barre.diametre;
      break;
    }
  }
  // Only blanks may follow the diameter: "P_100" or "P_6X" name no bar of
  // the list and must not be read as "P_10" or "P_6".
  const bool reste_blanc = text::trim_right(reste(label, 4)).empty();
  KVO_ASSERT(acier.m_le_diametre != 0 && reste_blanc, " KVO_Ajouter_selection : Cas impossible 2");

  acier.m_le_libelle_diametre = text::cut(KVO_CHAINE_NUMERIQUE_ENTIER(acier.m_le_diametre), 2);
  acier.m_le_type = text::cut(label, 1);
  acier.m_le_libelle = text::cut(label, 4);
  // n pi d^2 / 4 with pi taken as 2 acos(0), in this order of operations.
  const double d = acier.m_le_diametre / 1000.0;
  acier.m_l_aire = (2.0 * acier.m_le_nombre) * std::acos(0.0) * (d * d) / 4.0;
  VECTOR_AJOUTER(selection, acier);
}

KVO_SELECTION_ACIER KVO_CP_SELECTION_ACIER(const UEF_VECTOR_ELEMENT& element) {
  return records::copy_out<KVO_SELECTION_ACIER>(element);
}

KVO_SELECTION_ACIER& KVO_PT_SELECTION_ACIER(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_SELECTION_ACIER>(element, "Kvo_Pt_Selection_acier : Cas impossible");
}

}  // namespace kvo
