// The layers of bars (LITS) and the options of an automatic layout (OPTI,
// with its list of bar sizes SELE) of a reinforcement zone: read, checked and
// stored in the zone; the layout itself reads them at the end of the contour.
#include <numbers>
#include <string>

#include "core/command_errors.h"
#include "core/text.h"
#include "input/term_reading.h"
#include "input/data_bounds.h"
#include "input/typed_reads.h"
#include "protocol/block_words.h"
#include "zones/zone.h"

namespace kvo {
namespace {

// Disposition codes of OPTI DISP, by the two words joined on 8 letters.
struct Disposition {
  const char* mots;
  std::int32_t code;
};
constexpr Disposition kDispositions[] = {
    {"SUPESTRI", 2}, {"SUPEPARO", 3}, {"INFESTRI", 4}, {"INFEPARO", 5},
    {"LATESTRI", 6}, {"LATEPARO", 7}, {"PERISTRI", 8}, {"PERIPARO", 9},
};

// Bar sizes a selection accepts: letters 2 to 4 of the label.
constexpr const char* kTaillesHomologuees[] = {"_6 ", "_8 ", "_10", "_12", "_14", "_16", "_20", "_25", "_32"};

const char* const kMessageCroisement = " Valeur de l'espacement min superieure a l espacement max";

bool taille_homologuee(const std::string& libelle) {
  const std::string lettres = text::fixed(libelle, 4).substr(1, 3);
  for (const char* taille : kTaillesHomologuees)
    if (lettres == taille) return true;
  return false;
}

// What one sub-block has read once only.
struct MarquesOptions {
  bool groupe = false;
};

// A typed read clears the flag it is given: a read after a command error
// goes through a flag of its own, so that the error stays set.
template <class Lecture>
void lire_sans_effacer(bool& erreur, Lecture&& lecture) {
  bool erreur_lecture = false;
  lecture(erreur_lecture);
  erreur = erreur || erreur_lecture;
}

// Reads a real after the repetition check of its target, then the bound of
// its kind; true when the flag stayed clear.
bool lire_reel_options(std::string_view mot, double cible, double& valeur, Grandeur grandeur, bool& erreur) {
  KVO_NON_REPETITION_DOUBLE(mot, cible, erreur);
  lire_sans_effacer(erreur, [&](bool& e) { AND_LIRE_REEL_D(valeur, grandeur, mot, e); });
  return !erreur;
}

// Reads a count after the repetition check of its target, then its bound.
bool lire_entier_options(std::string_view mot, std::int32_t cible, std::int32_t& valeur, bool& erreur) {
  KVO_NON_REPETITION_INTEGER(mot, cible, erreur);
  lire_sans_effacer(erreur, [&](bool& e) { AND_LIRE_COMPTAGE(valeur, mot, e); });
  return !erreur;
}

// A positive value, or the command error.
bool positif(double valeur, std::string_view message, bool& erreur) {
  KVO_ASSERT_COMMANDE(valeur > 0.0, message, erreur);
  return valeur > 0.0;
}

// The largest number of layers (LITS SUPE n, OPTI LITS n).
void lire_nombre_lits(KVO_FERRAILLAGE& zone, bool& erreur) {
  std::int32_t n = 0;
  if (!lire_entier_options("LITS", zone.m_le_nombre_lits_maxi, n, erreur)) return;
  if (positif(n, " Valeur du nombre de lits maxi négative ou nulle", erreur)) zone.m_le_nombre_lits_maxi = n;
}

// The words shared by LITS and OPTI: ENRO, E_MA, E_MI, DIST, GROU. False
// for any other word, which is left to the caller.
bool lire_option_commune(KVO_FERRAILLAGE& zone, std::string_view mot, MarquesOptions& marques, bool& erreur) {
  double valeur = 0.0;
  if (same_keyword(mot, "ENRO")) {
    if (!lire_reel_options("ENRO", zone.m_l_enrobage, valeur, Grandeur::millimetre, erreur)) return true;
    KVO_ASSERT_COMMANDE(dans_plage(valeur, Champ::enrobage), " Valeur de l'enrobage < 1mm", erreur);
    if (!erreur) zone.m_l_enrobage = valeur / 1000.0;
  } else if (same_keyword(mot, "E_MA")) {
    if (!lire_reel_options("E_MA", zone.m_l_espacement_maxi, valeur, Grandeur::dimension, erreur)) return true;
    if (!positif(valeur, " Valeur de l'espacement max négative ou nulle", erreur)) return true;
    if (EST_RENSEIGNE_DOUBLE(zone.m_l_espacement_mini))
      KVO_ASSERT_COMMANDE(zone.m_l_espacement_mini < valeur, kMessageCroisement, erreur);
    if (!erreur) zone.m_l_espacement_maxi = valeur;
  } else if (same_keyword(mot, "E_MI")) {
    if (!lire_reel_options("E_MI", zone.m_l_espacement_mini, valeur, Grandeur::dimension, erreur)) return true;
    if (!positif(valeur, " Valeur de l'espacement min négative ou nulle", erreur)) return true;
    if (EST_RENSEIGNE_DOUBLE(zone.m_l_espacement_maxi))
      KVO_ASSERT_COMMANDE(valeur < zone.m_l_espacement_maxi, kMessageCroisement, erreur);
    if (!erreur) zone.m_l_espacement_mini = valeur;
  } else if (same_keyword(mot, "DIST")) {
    if (!lire_reel_options("DIST", zone.m_la_distance_lits, valeur, Grandeur::millimetre, erreur)) return true;
    if (positif(valeur, " Valeur de la distance entre lits négative ou nulle", erreur))
      zone.m_la_distance_lits = valeur / 1000.0;
  } else if (same_keyword(mot, "GROU")) {
    KVO_ASSERT_COMMANDE(!marques.groupe, " Répétition du mot clef GROUPE ", erreur);
    marques.groupe = true;
    std::int32_t n = 0;
    lire_sans_effacer(erreur, [&](bool& e) { AND_LIRE_COMPTAGE(n, "GROU", e); });
    if (erreur) return true;
    if (positif(n, " nombre de barres par groupe négatif ou nul", erreur)) zone.m_le_nombre_barres_groupe = n;
  } else {
    return false;
  }
  return true;
}

// DISP and its two words; no match refuses both words.
void lire_disposition(KVO_FERRAILLAGE& zone, bool& erreur) {
  KVO_NON_REPETITION_INTEGER("DISP", zone.m_la_disposition, erreur);
  std::string cote;
  std::string mode;
  lire_sans_effacer(erreur, [&](bool& e) {
    AND_LIRE_DEB_NOM(cote, 4, e);
    if (!e) AND_LIRE_DEB_NOM(mode, 4, e);
  });
  if (erreur) return;
  const std::string mots = text::fixed(cote, 4) + text::fixed(mode, 4);
  for (const Disposition& d : kDispositions) {
    if (mots == d.mots) {
      zone.m_la_disposition = d.code;
      return;
    }
  }
  KVO_ATTRIBUT_INCORRECT(text::trim_right(cote), erreur);
  KVO_ATTRIBUT_INCORRECT(text::trim_right(mode), erreur);
}

KVO_FERRAILLAGE* ferraillage_de(KVO_ZONE& zone) {
  return zone.est(ZoneKind::Ferraillage) ? &static_cast<KVO_FERRAILLAGE&>(zone) : nullptr;
}

}  // namespace

void KVO_FERRAILLAGE::KVO_CONTROLE_ESPACEMENTS(bool& erreur) const {
  const double maxi = EST_RENSEIGNE_DOUBLE(m_l_espacement_maxi) ? m_l_espacement_maxi : ESPACEMENT_MAXI_DEFAUT;
  const double mini = EST_RENSEIGNE_DOUBLE(m_l_espacement_mini) ? m_l_espacement_mini : ESPACEMENT_MINI_DEFAUT;
  KVO_ASSERT_COMMANDE(mini < maxi, kMessageCroisement, erreur);
}

void KVO_ZONE::KVO_DECODER_LITS(bool& erreur) {
  KVO_FERRAILLAGE* zone = ferraillage_de(*this);
  if (zone == nullptr) {
    KVO_ATTRIBUT_INCORRECT("LITS", erreur);
    return;
  }
  const auto* mere = dynamic_cast<const KVO_ZONE*>(m_la_zone_mere);
  if (mere != nullptr && mere->est(ZoneKind::Contour) && EST_RENSEIGNE_DOUBLE(mere->m_le_diametre)) {
    KVO_ERREUR_COMMANDE("Il est interdit de definir un lit pour un contour circulaire", erreur);
    return;
  }
  std::string mot;
  AND_LIRE_DEB_NOM(mot, 4, erreur);
  if (erreur) return;
  if (same_keyword(mot, "SUPE")) {
    zone->m_la_disposition = 2;
  } else if (same_keyword(mot, "INFE")) {
    zone->m_la_disposition = 4;
  } else {
    KVO_ATTRIBUT_INCORRECT(text::trim_right(mot), erreur);
  }
  std::int32_t lits = 0;
  lire_sans_effacer(erreur, [&](bool& e) { AND_LIRE_COMPTAGE(lits, "LITS", e); });
  if (erreur) return;
  if (!positif(lits, " Valeur du nombre de lits maxi négative ou nulle", erreur)) return;
  zone->m_le_nombre_lits_maxi = lits;

  MarquesOptions marques;
  while (!erreur) {
    AND_LIRE_DEB_NOM(mot, 4, erreur);
    if (erreur) return;
    if (lire_option_commune(*zone, mot, marques, erreur)) continue;
    if (same_keyword(mot, "NOMB")) {
      std::int32_t n = 0;
      if (lire_entier_options("NOMB", zone->m_le_nombre_barres, n, erreur) && positif(n, "nombre negatif ou nul", erreur))
        zone->m_le_nombre_barres = n;
    } else if (same_keyword(mot, "FIN_")) {
      KVO_CONTROLE_MOT_FIN("FIN_LITS");
      KVO_ASSERT_RENSEIGNE_INTEGER(zone->m_le_nombre_barres, "NOMB", erreur);
      if (!erreur) zone->KVO_CONTROLE_ESPACEMENTS(erreur);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(text::trim_right(mot), erreur);
    }
  }
}

void KVO_ZONE::KVO_DECODER_OPTIONS_FERRAILLAGE(bool& erreur) {
  KVO_FERRAILLAGE* zone = ferraillage_de(*this);
  if (zone == nullptr) {
    KVO_ATTRIBUT_INCORRECT("OPTION_FERRAILLAGE_AUTOMATIQUE", erreur);
    return;
  }
  zone->m_la_disposition = HUGE_NON_RENSEIGNE<std::int32_t>;
  MarquesOptions marques;
  std::string mot;
  for (;;) {
    AND_LIRE_DEB_NOM(mot, 4, erreur);
    if (erreur) return;
    if (same_keyword(mot, "FIN_")) break;
    if (lire_option_commune(*zone, mot, marques, erreur)) {
    } else if (same_keyword(mot, "SELE")) {
      // The list is made once: a second SELE would make it again.
      KVO_NON_REPETITION_MOT_CLEF(zone->m_la_selection_aciers.created(), "SELE", erreur);
      if (!erreur) {
        VECTOR_CREER(zone->m_la_selection_aciers, GET_NOM_ZONE() + "_Liste_selection_aciers", KVO_SELECTION_ACIER());
        KVO_DECODER_SELECTION_ACIERS(erreur);
      }
    } else if (same_keyword(mot, "LITS")) {
      lire_nombre_lits(*zone, erreur);
    } else if (same_keyword(mot, "DEVI")) {
      double degres = 0.0;
      if (lire_reel_options("DEVI", zone->m_la_deviation_maxi, degres, Grandeur::angle, erreur)) {
        KVO_ASSERT_COMMANDE(dans_plage(degres, Champ::deviation),
                            " Valeur de la déviation angulaire horizontale  max incorrecte <=0 ou >=90", erreur);
        if (!erreur) zone->m_la_deviation_maxi = degres * std::numbers::pi / 180.0;
      }
    } else if (same_keyword(mot, "DISP")) {
      lire_disposition(*zone, erreur);
    } else {
      KVO_ATTRIBUT_INCORRECT(text::trim_right(mot), erreur);
    }
    if (erreur) return;
  }
  KVO_CONTROLE_MOT_FIN("FIN_OPTI");
  const std::int32_t disposition = zone->m_la_disposition;
  KVO_ASSERT_COMMANDE(EST_RENSEIGNE_INTEGER(disposition), " La disposition des aciers n est pas renseignee", erreur);
  if (marques.groupe)
    KVO_ASSERT_COMMANDE(disposition == 2 || disposition == 4,
                        " l option GROUPE ne peut etre introduite que pour les aciers sup et inf stricts", erreur);
  const bool lits = EST_RENSEIGNE_INTEGER(zone->m_le_nombre_lits_maxi);
  const bool distance = EST_RENSEIGNE_DOUBLE(zone->m_la_distance_lits);
  if (lits) KVO_ASSERT_COMMANDE(distance, " Distance entre lits non renseignee", erreur);
  if (distance) KVO_ASSERT_COMMANDE(lits, " Nombre de lits non renseigne", erreur);
  if (!erreur) zone->KVO_CONTROLE_ESPACEMENTS(erreur);
}

void KVO_ZONE::KVO_DECODER_SELECTION_ACIERS(bool& erreur) {
  KVO_FERRAILLAGE* zone = ferraillage_de(*this);
  if (zone == nullptr) return;
  std::string mot;
  while (!erreur) {
    AND_LIRE_DEB_NOM(mot, 4, erreur);
    if (erreur) return;
    const std::string debut = mot.substr(0, 2);
    if (debut == "P_") {
      AND_RELIRE_DONNEE();
      std::string libelle;
      AND_LIRE_NOM(libelle, 4, erreur, 4);
      if (erreur) return;
      if (taille_homologuee(libelle)) {
        KVO_AJOUTER_SELECTION(zone->m_la_selection_aciers, libelle);
      } else {
        KVO_ATTRIBUT_INCORRECT(text::trim_right(libelle), erreur);
      }
    } else if (debut == "FI") {
      // Any word that begins with FI ends the list.
      KVO_ASSERT_COMMANDE(VECTOR_NOMBRE(zone->m_la_selection_aciers) > 0, " Aucun acier n est defini", erreur);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(text::trim_right(mot), erreur);
    }
  }
}

}  // namespace kvo
