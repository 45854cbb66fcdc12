// The PROF sub-block of a steel frame zone: thin profiles joining two points
// of the zone, with their thickness and material.
#include <string>

#include "core/command_errors.h"
#include "core/format.h"
#include "core/not_given.h"
#include "input/term_reading.h"
#include "input/data_bounds.h"
#include "input/typed_reads.h"
#include "protocol/block_words.h"
#include "zones/zone.h"

namespace kvo {
namespace {

// Largest number a profile may carry.
constexpr std::int32_t kNumeroProfilMaxi = 9999;

// Reads the word, which must be the one expected, then its value; a word
// out of order is refused, as its value would stay undefined.
template <class Valeur, class Lecture>
void valeur_apres(std::string_view attendu, Valeur& valeur, Lecture&& lire, bool& erreur) {
  // An error already raised makes the call do nothing, so KVO_DECODER_PROFIL can chain several
  // reads and test the flag once after the last.
  if (erreur) return;
  std::string mot;
  AND_LIRE_DEB_NOM(mot, 4, erreur);
  if (erreur) return;
  if (!same_keyword(mot, attendu)) {
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
    return;
  }
  lire(valeur, erreur);
}

std::string point_non_defini(std::string_view quel, std::int32_t numero) {
  return "Numero de point " + std::string(quel) + " non defini:" + fmt::edit_i(numero, 15);
}

}  // namespace

// Each NUME hands one profile to KVO_DECODER_PROFIL, which must leave the word after its own data
// unread for this loop; FIN_ ends the block and an error leaves it at once.
void KVO_ZONE::KVO_DECODER_PROFILS(bool& erreur) {
  if (!est(ZoneKind::Charpente)) {
    KVO_ATTRIBUT_INCORRECT("PROFILS", erreur);
    return;
  }
  // The cast relies on the kind check above: only a Charpente zone gets this far.
  auto& charpente = static_cast<KVO_CHARPENTE&>(*this);
  std::int32_t profils = 0;
  std::string mot;
  for (;;) {
    AND_LIRE_DEB_NOM(mot, 4, erreur);
    if (erreur) return;
    if (same_keyword(mot, "NUME")) {
      ++profils;
      KVO_DECODER_PROFIL(erreur);
    } else if (same_keyword(mot, "FIN_")) {
      break;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
    if (erreur) return;
  }
  KVO_CONTROLE_MOT_FIN("FIN_PROF");
  if (profils == 0) KVO_ERREUR_COMMANDE(" Aucun profil n est defini", erreur);
  // Without an error at least one profile was decoded and appended, so element 1 exists below. The
  // material is set only after the loop, so the first profile's never serves as a default for
  // later ones.
  if (erreur || m_le_numero_materiau_SC2 != SC2_SANS_MATERIAU) return;
  // A frame without its own material takes its first profile's (a copy: the
  // profile stays free in its vector).
  const KVO_PROFIL premier = KVO_CP_PROFIL(*charpente.m_les_profils.element(1));
  m_le_numero_materiau_SC2 = premier.m_le_numero_materiau_sc2;
  m_le_nom_materiau = premier.m_le_nom_materiau;
}

// Expects NUME already consumed, then reads the number, ORIG, EXTR and EPAI in that fixed order,
// and an optional MATE. The profile stays local until every check has passed.
void KVO_ZONE::KVO_DECODER_PROFIL(bool& erreur) {
  KVO_PROFIL profil;
  AND_LIRE_ENTIER(profil.m_le_numero, erreur);
  valeur_apres("ORIG", profil.m_le_numero_origine, AND_LIRE_ENTIER, erreur);
  valeur_apres("EXTR", profil.m_le_numero_extremite, AND_LIRE_ENTIER, erreur);
  valeur_apres("EPAI", profil.m_l_epaisseur,
               [](double& v, bool& e) { AND_LIRE_REEL_D(v, Grandeur::millimetre, "EPAI", e); }, erreur);
  if (erreur) return;
  // Written as a negation so that zero and NaN are refused too.
  if (!(profil.m_l_epaisseur > 0.0)) KVO_ERREUR_COMMANDE("Epaisseur negative", erreur);
  // Millimetres to metres: 8 becomes 0.008.
  profil.m_l_epaisseur = profil.m_l_epaisseur / 1000.0;
  if (erreur) return;
  std::string mot;
  AND_LIRE_DEB_NOM(mot, 4, erreur);
  if (erreur) return;
  if (same_keyword(mot, "MATE")) {
    KVO_DECODER_MATERIAU_PROFIL(profil.m_le_numero_materiau_sc2, profil.m_le_nom_materiau, erreur);
  } else {
    KVO_ASSERT_COMMANDE(m_le_numero_materiau_SC2 != SC2_SANS_MATERIAU,
                        "Aucun materiau défini au niveau du profil et de la charpente", erreur);
    profil.m_le_nom_materiau = m_le_nom_materiau;
    profil.m_le_numero_materiau_sc2 = m_le_numero_materiau_SC2;
    // The word read was not MATE, so it is put back for the loop of KVO_DECODER_PROFILS, which
    // expects NUME or FIN_ next.
    AND_RELIRE_DONNEE();
  }
  if (erreur) return;
  if (profil.m_le_numero < 1 || profil.m_le_numero > kNumeroProfilMaxi)
    KVO_ERREUR_COMMANDE(" Numero de profil incorrect : < 1 ou >" + KVO_CHAINE_NUMERIQUE_ENTIER(kNumeroProfilMaxi),
                        erreur);
  // Ranks count from 1, so 0 means not found.
  std::int32_t rang_origine = 0;
  std::int32_t rang_extremite = 0;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(m_les_points); ++i) {
    const std::int32_t numero = KVO_CP_POINT(*m_les_points.element(i)).m_le_numero;
    // When both ends carry the same number, this branch takes the match, the other rank stays 0
    // and the profile is refused.
    if (numero == profil.m_le_numero_origine) {
      rang_origine = i;
    } else if (numero == profil.m_le_numero_extremite) {
      rang_extremite = i;
    }
  }
  if (rang_origine == 0) KVO_ERREUR_COMMANDE(point_non_defini("origine", profil.m_le_numero_origine), erreur);
  if (rang_extremite == 0) KVO_ERREUR_COMMANDE(point_non_defini("extremite", profil.m_le_numero_extremite), erreur);
  if (erreur) return;
  // These are positions in m_les_points, not point numbers: they hold only while that order is
  // kept.
  profil.m_la_position_origine = rang_origine;
  profil.m_la_position_extremite = rang_extremite;
  // Unlike a point in ajouter_point_zone, a profile reported as duplicate is not appended.
  KVO_CONTROLE_DUPLICATION_PROFIL(profil, erreur);
  if (!erreur) VECTOR_AJOUTER(static_cast<KVO_CHARPENTE&>(*this).m_les_profils, profil);
}

}  // namespace kvo
