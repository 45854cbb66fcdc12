/*
 * Turns the attribute words of a typed shape into generated outlines. Each shape's reader passes a
 * table whose rows point into its own record, and the loop here writes values through those
 * pointers until FIN_. read_typed_shape picks the reader and generator by code and refuses a shape
 * whose points would not fit after the section's counter. Errors travel through the shared erreur
 * flag, which a caller must test before using a returned record or shape.
 */
#include "zones/shape_reader.h"

#include <string>

#include "core/command_errors.h"
#include "input/data_bounds.h"
#include "input/typed_reads.h"
#include "protocol/block_words.h"

namespace kvo {
namespace {

// Rows are tried in order and the first match wins. The result points into the caller's table,
// which must outlive it.
const AttributeRow* find_row(std::span<const AttributeRow> table, std::string_view mot) {
  for (const AttributeRow& ligne : table)
    for (const std::string_view m : ligne.mots)
      if (!m.empty() && same_keyword(mot, m)) return &ligne;
  return nullptr;
}

// The check decides which pointer is dereferenced: positive and cross_fall need reel, point_count
// needs entier, so a row must pair them accordingly. The count limit is strict: 10 is refused and
// 11 is the smallest accepted.
bool passes(const AttributeRow& ligne) {
  switch (ligne.controle) {
    case AttributeCheck::positive:
      return dans_plage(*ligne.reel, Champ::longueur_forme);
    case AttributeCheck::cross_fall:
      return dans_plage(*ligne.reel, Champ::devers);
    case AttributeCheck::point_count:
      return *ligne.entier > 10;
  }
  return false;
}

// Repetition check, value read, then its check, each only while the flag is
// clear.
void read_attribute(const AttributeRow& ligne, std::string_view mot, bool& erreur) {
  // A non-null entier selects the count path; otherwise reel must be set. The repetition test
  // comes before the read because the read overwrites the value in place, and it relies on the
  // record starting as not given.
  if (ligne.entier != nullptr) {
    KVO_NON_REPETITION_INTEGER(mot, *ligne.entier, erreur);
    if (!erreur) AND_LIRE_COMPTAGE(*ligne.entier, mot, erreur);
  } else {
    // A length of the shape, or the cross fall (a ratio in %, below 25 by
    // its check).
    KVO_NON_REPETITION_DOUBLE(mot, *ligne.reel, erreur);
    if (!erreur)
      AND_LIRE_REEL_D(*ligne.reel,
                      ligne.controle == AttributeCheck::cross_fall ? Grandeur::coefficient : Grandeur::dimension, mot,
                      erreur);
  }
  if (!erreur) KVO_ASSERT_COMMANDE(passes(ligne), ligne.message, erreur);
}

}  // namespace

bool read_shape_attributes(std::span<const AttributeRow> table, bool& erreur) {
  std::string mot;
  for (;;) {
    AND_LIRE_DEB_NOM(mot, 4, erreur);
    if (erreur) return false;
    if (same_keyword(mot, "FIN_")) return true;
    if (const AttributeRow* ligne = find_row(table, mot)) {
      read_attribute(*ligne, mot, erreur);
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
    if (erreur) return false;
  }
}

void report_missing(std::initializer_list<RequiredValue> valeurs, bool& erreur) {
  for (const RequiredValue& v : valeurs) KVO_ASSERT_RENSEIGNE_DOUBLE(v.valeur, v.nom, erreur);
}

bool generated_numbers_fit(std::int32_t numero_courant, std::int64_t nombre, bool& erreur) {
  // The sum is made in 64 bits so that a large count cannot overflow. With a counter of 99990, 9
  // points end at 99999 and are accepted, while 10 are refused.
  const bool admis = std::int64_t{numero_courant} + nombre <= kLargestPointNumber;
  if (!admis) KVO_ERREUR_COMMANDE(" Numero de point incorrect >99999", erreur);
  return admis;
}

const ShapeKind* find_shape_kind(std::string_view mot) {
  for (const ShapeKind& forme : kShapeKinds)
    if (same_keyword(mot, forme.mot_clef)) return &forme;
  return nullptr;
}

bool shape_accepted(const ShapeKind& forme, bool est_contour, bool est_evidement, bool& erreur) {
  // A zone that is neither contour nor void is refused whatever the shape. In a void RECT passes
  // through accepte_evidement, while TUBE is refused and reported.
  const bool accepte = est_contour || (est_evidement && forme.accepte_evidement);
  if (!accepte) KVO_ATTRIBUT_INCORRECT(forme.mot_refus, erreur);
  return accepte;
}

namespace {

std::int64_t point_count(const ShapeOutlines& contours) {
  return static_cast<std::int64_t>(contours.contour.size()) +
         static_cast<std::int64_t>(contours.evidement.size());
}

// Keeps the outlines when their numbers fit after the counter.
TypedShape numbered_within_limit(ShapeOutlines contours, std::int32_t numero_courant, bool& erreur) {
  // Contour and void points share one counter, so their sum is tested. The 4 points of a rectangle
  // fit after 99995 but not after 99996, where forme goes back empty with the flag set.
  TypedShape forme;
  if (generated_numbers_fit(numero_courant, point_count(contours), erreur)) forme.contours = std::move(contours);
  return forme;
}

}  // namespace

TypedShape read_typed_shape(std::int32_t forme, std::int32_t numero_courant, bool& erreur) {
  TypedShape vide;
  switch (forme) {
    case 1: {
      const RectangleAttributes a = read_rectangle(erreur);
      if (erreur) return vide;
      return numbered_within_limit({rectangle_outline(a), {}}, numero_courant, erreur);
    }
    case 2: {
      const HollowRectangleAttributes a = read_hollow_rectangle(erreur);
      if (erreur) return vide;
      return numbered_within_limit(hollow_rectangle_outlines(a), numero_courant, erreur);
    }
    case 3: {
      // The count is refused before a single point is made: NOMB has no
      // upper bound of its own.
      const CircleAttributes a = read_circle(erreur);
      if (erreur || !generated_numbers_fit(numero_courant, circle_point_count(a.nomb), erreur)) return vide;
      TypedShape cercle;
      cercle.contours.contour = circle_outline(a.diam, circle_point_count(a.nomb));
      cercle.diametre = a.diam;
      return cercle;
    }
    case 4: {
      const TubeAttributes a = read_tube(erreur);
      // Both circles use the same count, hence the factor 2, taken in 64 bits: a NOMB of
      // 1500000000 doubles to 3000000000, beyond 32 bits.
      if (erreur || !generated_numbers_fit(numero_courant, 2 * std::int64_t{circle_point_count(a.nomb)}, erreur))
        return vide;
      TypedShape tube;
      tube.contours = tube_outlines(a);
      tube.diametre = a.diam;
      tube.diametre_evidement = a.diam - 2.0 * a.epai;
      return tube;
    }
    case 5: {
      const TeAttributes a = read_te(erreur);
      if (erreur) return vide;
      return numbered_within_limit({te_outline(a), {}}, numero_courant, erreur);
    }
    case 6: {
      const TeOverhangAttributes a = read_te_overhang(erreur);
      if (erreur) return vide;
      return numbered_within_limit({te_overhang_outline(a), {}}, numero_courant, erreur);
    }
    case 7: {
      const ISymmetricAttributes a = read_i_symmetric(erreur);
      if (erreur) return vide;
      return numbered_within_limit({i_symmetric_outline(a), {}}, numero_courant, erreur);
    }
    case 8: {
      const IUnsymmetricAttributes a = read_i_unsymmetric(erreur);
      if (erreur) return vide;
      return numbered_within_limit({i_unsymmetric_outline(a), {}}, numero_courant, erreur);
    }
    case 9: {
      const BoxGirderAttributes a = read_box_girder(erreur);
      if (erreur) return vide;
      return numbered_within_limit(box_girder_outlines(a), numero_courant, erreur);
    }
    default:
      KVO_ASSERT(false, "read_typed_shape : forme inconnue");
      return vide;
  }
}

}  // namespace kvo
