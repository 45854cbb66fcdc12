// The zone block: keywords, sub-zones and the attributes DIAM, DIME, AIRE
// and MATE, up to the zone's end word.
#include <cmath>
#include <string>

#include "core/command_errors.h"
#include "core/text.h"
#include "input/data_bounds.h"
#include "input/typed_reads.h"
#include "materials/material.h"
#include "materials/material_lookups.h"
#include "protocol/block_words.h"
#include "zones/shape_reader.h"
#include "zones/zone.h"

namespace kvo {
namespace {

// Marks of one zone block, all clear at its start.
struct MarquesBloc {
  // Most marks catch a repeated attribute. titre is instead required at the end word, sous_zone
  // makes a later PART an error, and diam and opti also exclude each other.
  bool titre = false;
  bool sous_zone = false;
  bool lits = false;
  bool opti = false;
  bool mate = false;
  bool diam = false;
  bool dime = false;
  bool aire = false;
  bool prof = false;
};

bool est_mot_de_zone(std::string_view mot) {
  // These words open a sub-zone. Whether the current zone may hold one is decided separately by
  // sous_zone_acceptee, so a misplaced word is reported as an incorrect attribute.
  for (const char* type : {"CONT", "CHAR", "EVID", "GAIN", "PREC", "FERR"})
    if (same_keyword(mot, type)) return true;
  return false;
}

// Whether a zone of the kind may hold a sub-zone opened by the word.
bool sous_zone_acceptee(ZoneKind kind, std::string_view mot) {
  // A contour takes every kind, a void or a duct zone only some. The kinds under default are
  // leaves of the tree: any sub-zone word in their block is an error.
  switch (kind) {
    case ZoneKind::Contour:
      return true;
    case ZoneKind::Evidement:
      return same_keyword(mot, "PREC") || same_keyword(mot, "CONT") || same_keyword(mot, "CHAR");
    case ZoneKind::Gaines:
      return same_keyword(mot, "PREC");
    default:
      return false;
  }
}

// The end word of the kind; a void ends at any word that begins with FIN_.
const char* mot_fin(ZoneKind kind) {
  switch (kind) {
    case ZoneKind::Ferraillage:
      return "FIN_FERR";
    case ZoneKind::Precontrainte:
      return "FIN_PREC";
    case ZoneKind::Gaines:
      return "FIN_GAIN";
    case ZoneKind::Charpente:
      return "FIN_CHAR";
    case ZoneKind::Contour:
      return "FIN_CONT";
    case ZoneKind::Evidement:
      return nullptr;
  }
  return nullptr;
}

// pi rounded to single precision, as the areas of bars and ducts take it.
double pi_simple() { return static_cast<double>(2.0f * std::acos(0.0f)); }

// The once-only attributes: the repetition check, then the decoder while
// the flag is clear.
template <class Decoder>
void attribut_unique(bool& marque, std::string_view mot, bool& erreur, Decoder&& decoder) {
  // The check must read the mark before it is set, or the first use would count as a repeat. An
  // error already raised by the caller also keeps the decoder from running.
  KVO_NON_REPETITION_MOT_CLEF(marque, mot, erreur);
  marque = true;
  if (!erreur) decoder();
}

}  // namespace

// Reads one word at a time and hands the values after it to a decoder, until the end word or the
// first error. After an error the rest of the block is left unread, and what was already stored in
// the zone stays.
void KVO_ZONE::KVO_DECODER_ZONE(bool& erreur) {
  MarquesBloc marques;
  std::string mot;
  for (;;) {
    AND_LIRE_DEB_NOM(mot, 4, erreur);
    if (erreur) return;
    if (same_keyword(mot, "TITR")) {
      // Works on a copy, so a title that fails to read leaves the former one in place.
      std::string titre = GET_TITRE_ZONE();
      KVO_DECODER_TITRE(titre, erreur);
      if (!erreur) SET_TITRE_ZONE(titre);
      marques.titre = true;
    } else if (est_mot_de_zone(mot)) {
      marques.sous_zone = true;
      if (sous_zone_acceptee(kind(), mot)) {
        // The sub-zone reads its own block up to its own end word, so this loop resumes with the
        // next word of the mother's block.
        KVO_DECODER_SOUS_ZONE(mot, erreur);
      } else {
        KVO_ATTRIBUT_INCORRECT(mot, erreur);
      }
    } else if (same_keyword(mot, "PART")) {
      // PART only has meaning in a section with a symmetry, which must therefore be given before
      // this zone.
      KVO_ASSERT_COMMANDE(EST_RENSEIGNE_INTEGER(section_de(*this).GET_SYMETRIE()),
                          " l option PARTIELLE ne doit etre définie que si l option SYMETRIE est activee",
                          erreur);
      KVO_ASSERT_COMMANDE(!marques.sous_zone, " l option PARTIELLE doit preceder les sous zones", erreur);
      m_partielle = true;
    } else if (same_keyword(mot, "LITS")) {
      // A typed shape excludes beds given by hand. The error raised here makes attribut_unique
      // skip the decoder.
      if (EST_RENSEIGNE_INTEGER(GET_FORME_ZONE()))
        KVO_ERREUR_COMMANDE("Il est interdit de definir un lit avec une forme typee", erreur);
      attribut_unique(marques.lits, mot, erreur, [&] { KVO_DECODER_LITS(erreur); });
    } else if (same_keyword(mot, "OPTI")) {
      // The same test stands under DIAM with the roles swapped, so whichever of the two words
      // comes second is refused.
      KVO_ASSERT_COMMANDE(!marques.diam, "les Mots clefs  DIAM et OPTI sont exclusifs entre eux", erreur);
      attribut_unique(marques.opti, mot, erreur, [&] { KVO_DECODER_OPTIONS_FERRAILLAGE(erreur); });
    } else if (same_keyword(mot, "POIN")) {
      if (EST_RENSEIGNE_INTEGER(GET_FORME_ZONE()))
        KVO_ERREUR_COMMANDE("Il est interdit de definir des points avec une forme typee", erreur);
      // POIN has no mark: several groups of points may follow one another in a block.
      if (!erreur) KVO_DECODER_POINTS(erreur);
    } else if (same_keyword(mot, "PROF")) {
      attribut_unique(marques.prof, mot, erreur, [&] { KVO_DECODER_PROFILS(erreur); });
    } else if (const ShapeKind* forme = find_shape_kind(mot)) {
      // The code is stored only when the shape went through.
      if (EST_RENSEIGNE_INTEGER(GET_FORME_ZONE()))
        KVO_ERREUR_COMMANDE("Il est interdit de redefinir une forme typee", erreur);
      if (!erreur) KVO_DECODER_FORME_TYPEE(forme->forme, erreur);
      // Once set, this code is what makes a later LITS, POIN or second shape word an error.
      if (!erreur) SET_FORME_ZONE(forme->forme);
    } else if (same_keyword(mot, "MATE")) {
      attribut_unique(marques.mate, mot, erreur, [&] { KVO_DECODER_MATERIAU_ZONE(erreur); });
    } else if (same_keyword(mot, "DIAM")) {
      KVO_ASSERT_COMMANDE(!marques.opti, "les Mots clefs  DIAM et OPTI sont exclusifs entre eux", erreur);
      attribut_unique(marques.diam, mot, erreur, [&] { KVO_DECODER_DIAMETRE(erreur); });
    } else if (same_keyword(mot, "DIME")) {
      attribut_unique(marques.dime, mot, erreur, [&] { KVO_DECODER_DIMENSIONNABLE(erreur); });
    } else if (same_keyword(mot, "AIRE")) {
      attribut_unique(marques.aire, mot, erreur, [&] { KVO_DECODER_AIRE(erreur); });
    } else if (same_keyword(mot, "FIN_")) {
      // A null from mot_fin means that there is no exact end word to compare.
      if (const char* attendu = mot_fin(kind())) KVO_CONTROLE_MOT_FIN(attendu);
      // Tested at the end word because PART and the shape may come in either order within the
      // block.
      const bool forme_typee = EST_RENSEIGNE_INTEGER(GET_FORME_ZONE());
      if (m_partielle && forme_typee) KVO_ERREUR_COMMANDE("Il est interdit de symetriser une section typee", erreur);
      if (EST_RENSEIGNE_INTEGER(section_de(*this).GET_SYMETRIE()) && forme_typee)
        KVO_ERREUR_COMMANDE("Il est interdit de symetriser une section typee", erreur);
      // The title is the one attribute that this loop demands of every zone.
      if (!marques.titre)
        KVO_ERREUR_COMMANDE("TITRE non renseigne - la zone:" + std::string(text::trim_right(GET_NOM_ZONE())),
                            erreur);
      KVO_DECODER_FIN_ZONE(erreur);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
    if (erreur) return;
  }
}

void KVO_ZONE::KVO_DECODER_SOUS_ZONE(std::string_view type_sous_zone, bool& erreur) {
  std::string nom;
  // A sub-zone's name has at most 29 letters (a top-level zone's 32).
  AND_LIRE_NOM(nom, 29, erreur);
  if (erreur) return;
  // Null means that no sub-zone was created, so there is no block to read into.
  KVO_ZONE* sous_zone = KVO_CREER_SOUS_ZONE(type_sous_zone, nom, erreur);
  if (sous_zone != nullptr) sous_zone->KVO_DECODER_ZONE(erreur);
}

void KVO_ZONE::KVO_DECODER_DIAMETRE(bool& erreur) {
  AND_LIRE_REEL_D(m_le_diametre, Grandeur::millimetre, "DIAM", erreur);
  // The range is tested in millimetres, as typed; the division by 1000 must come after it.
  if (!erreur && !dans_plage(m_le_diametre, Champ::diametre)) KVO_ERREUR_COMMANDE(" Attribut diametre incorrect : <=0 ", erreur);
  if (erreur) return;
  const double valeur = m_le_diametre;
  switch (kind()) {
    // A bar counts as material and takes up no space. DIAM 20 gives a diameter of 0.02 m and an
    // area of about 0.000314 m2.
    case ZoneKind::Ferraillage:
      m_le_diametre = valeur / 1000.0;
      m_l_aire_matiere = pi_simple() * m_le_diametre * m_le_diametre / 4.0;
      m_l_aire_encombrement = 0.0;
      break;
    // A duct is the reverse of a bar: no material, only the space it takes up. DIAM 80 gives about
    // 0.00503 m2. Its diameter must also pass a range of its own, on the value in millimetres.
    case ZoneKind::Gaines:
      KVO_ASSERT_COMMANDE(dans_plage(valeur, Champ::diametre_gaine), "Diametre < 1mm", erreur);
      m_le_diametre = valeur / 1000.0;
      m_l_aire_matiere = 0.0;
      m_l_aire_encombrement = pi_simple() * m_le_diametre * m_le_diametre / 4.0;
      break;
    default:
      // A void has no diameter either: the engine takes no bulk parameter
      // for an outline zone.
      KVO_ATTRIBUT_INCORRECT("Diametre", erreur);
      break;
  }
}

void KVO_ZONE::KVO_DECODER_DIMENSIONNABLE(bool& erreur) {
  std::string mot;
  AND_LIRE_DEB_NOM(mot, 4, erreur);
  if (erreur) return;
  bool dimensionnable = true;
  if (text::same(mot, "OUI")) {
    dimensionnable = true;
  } else if (text::same(mot, "NON")) {
    dimensionnable = false;
  } else {
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
    return;
  }
  // The word is read and checked before the kind, so a bad word is reported as such even in a zone
  // that cannot take DIME.
  if (est(ZoneKind::Ferraillage)) {
    static_cast<KVO_FERRAILLAGE&>(*this).m_dimensionnable = dimensionnable;
  } else {
    KVO_ATTRIBUT_INCORRECT("Dimensionnable", erreur);
  }
}

void KVO_ZONE::KVO_DECODER_AIRE(bool& erreur) {
  // The kind must be checked before the cast below, since the value is read straight into a field
  // of KVO_PRECONTRAINTE.
  if (!est(ZoneKind::Precontrainte)) {
    KVO_ATTRIBUT_INCORRECT("Aire", erreur);
    return;
  }
  auto& cables = static_cast<KVO_PRECONTRAINTE&>(*this);
  if (!AND_LIRE_REEL_D(cables.m_l_aire, Grandeur::aire_mm2, "AIRE", erreur)) return;
  if (!dans_plage(cables.m_l_aire, Champ::aire_cable)) {
    KVO_ERREUR_COMMANDE(" Attribut aire incorrect : <=1 mm2 ", erreur);
    return;
  }
  // Both areas end up in square metres and equal: 150 mm2 becomes 0.00015. The range test above
  // needs the value still in mm2.
  cables.m_l_aire = cables.m_l_aire / 1000000.0;
  m_l_aire_matiere = cables.m_l_aire;
}

void KVO_ZONE::KVO_DECODER_MATERIAU_ZONE(bool& erreur) {
  // Ducts and voids have no material, so they are refused before the name is read.
  if (est(ZoneKind::Gaines) || est(ZoneKind::Evidement)) {
    KVO_ATTRIBUT_INCORRECT("Materiau", erreur);
    return;
  }
  // A longer name is refused, never cut to another material's.
  AND_LIRE_NOM(m_le_nom_materiau, static_cast<int>(LONGUEUR_NOM), erreur);
  if (erreur) return;
  const std::int32_t numero = KVO_GET_MATERIAU_NUMERO_SC2(m_le_nom_materiau);
  if (!EST_RENSEIGNE_INTEGER(numero)) {
    // The zone keeps the engine's undefined number, never the value not given.
    KVO_ERREUR_COMMANDE(" Materiau non défini :" + m_le_nom_materiau, erreur);
    return;
  }
  // Stored before the type is checked: a known material of the wrong type raises an error, but its
  // number stays in the zone.
  m_le_numero_materiau_SC2 = numero;
  const std::int32_t type = KVO_TYPE_MATERIAU(m_le_nom_materiau);
  // The generic type passes for each kind checked here; otherwise the type must suit the kind. A
  // contour also accepts frame steel besides the two concretes.
  switch (kind()) {
    case ZoneKind::Charpente:
      KVO_ASSERT_COMMANDE(type == MATERIAU_GENERIQUE || type == ACIER_CHARPENTE,
                          " Le materiau doit être du type Charpente ou specifique", erreur);
      break;
    case ZoneKind::Contour:
      KVO_ASSERT_COMMANDE(type == BETON_ARME || type == BETON_PRECONTRAINT || type == MATERIAU_GENERIQUE ||
                              type == ACIER_CHARPENTE,
                          " Le materiau n est pas d un type autorise", erreur);
      break;
    case ZoneKind::Precontrainte:
      KVO_ASSERT_COMMANDE(type == ACIER_PRECONTRAINTE || type == MATERIAU_GENERIQUE,
                          " Le materiau n est pas du type precontrainte", erreur);
      break;
    case ZoneKind::Ferraillage:
      KVO_ASSERT_COMMANDE(type == ACIER_PASSIF || type == MATERIAU_GENERIQUE, " Le materiau n est pas du type acier",
                          erreur);
      break;
    default:
      break;
  }
}

}  // namespace kvo

namespace kvo {

// Applies to one profile the rule that KVO_DECODER_MATERIAU_ZONE applies to a frame zone, but
// writes to the caller's variables. The number is overwritten even when the name is unknown, so
// test erreur before using it.
void KVO_DECODER_MATERIAU_PROFIL(std::int32_t& numero_materiau, std::string& nom_materiau_profil, bool& erreur) {
  AND_LIRE_NOM(nom_materiau_profil, static_cast<int>(LONGUEUR_NOM), erreur);
  if (erreur) return;
  numero_materiau = KVO_GET_MATERIAU_NUMERO_SC2(nom_materiau_profil);
  if (EST_RENSEIGNE_INTEGER(numero_materiau)) {
    const std::int32_t type = KVO_TYPE_MATERIAU(nom_materiau_profil);
    KVO_ASSERT_COMMANDE(type == MATERIAU_GENERIQUE || type == ACIER_CHARPENTE,
                        " Le materiau doit être du type Charpente ou specifique", erreur);
  } else {
    KVO_ERREUR_COMMANDE(" Materiau non défini :" + nom_materiau_profil, erreur);
  }
}

}  // namespace kvo
