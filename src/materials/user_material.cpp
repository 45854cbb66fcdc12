// The MATE SPEC block: its SITU sub-blocks, their law sub-blocks and INTE
// intervals, the creation of each law in the engine as soon as its end word
// is read, and the note entries of the material and its situations.
#include "materials/user_material.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/cable_records.h"
#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/not_given.h"
#include "core/stop.h"
#include "core/text.h"
#include "engine/engine.h"
#include "input/data_bounds.h"
#include "input/typed_reads.h"
#include "materials/concrete_listing.h"
#include "materials/law_arguments.h"
#include "materials/law_listing.h"
#include "materials/situation_codes.h"
#include "materials/situation_reading.h"
#include "protocol/block_words.h"
#include "report/note_bullets.h"
#include "report/note_text.h"

namespace kvo {

namespace {

constexpr double kNonDonneUtilisateur = HUGE_NON_RENSEIGNE<double>;
constexpr double kDonneUtilisateur = 1.0;
// Width of the limit-state label that travels with a law.
constexpr std::size_t kLongueurLabelLoi = 50;

constexpr std::int32_t NIVEAU_MATERIAU_UTILISATEUR = 2;
constexpr std::int32_t NIVEAU_SITUATION_UTILISATEUR = 3;
constexpr std::int32_t NIVEAU_ETAT_LIMITE_UTILISATEUR = 4;

// The law keywords of a situation, in the order of their marks.
constexpr std::array<std::string_view, 4> kMotsLois = {"ELU", "FREQ", "CARA", "QUAS"};

// The interval's keywords, in the order of its values in the law table.
constexpr std::array<std::string_view, kValeursParIntervalle> kMotsIntervalle = {"EPSI", "A0", "A1", "A2", "A3"};

// The limit-state label of a law keyword in a situation of the code: ELU is
// the accidental ultimate state in the accidental and seismic situations.
std::string label_loi(std::int32_t position_mot, std::int32_t code_situation) {
  constexpr std::array<std::string_view, 4> labels = {"ELU_DURABLE", "ELS_FRE", "ELS_CAR", "ELS_QP"};
  std::string_view label = labels[static_cast<std::size_t>(position_mot - 1)];
  if (position_mot == 1 && (code_situation == ACCIDENT || code_situation == SEISME)) label = "ELU_ACCIDENT";
  return text::fixed(label, kLongueurLabelLoi);
}

// A strain bound for the engine: not given means no bound.
double borne(double valeur) { return EST_RENSEIGNE_DOUBLE(valeur) ? valeur : ENGINE_NON_DONNE; }

// The engine reports its own refusals; arguments that passed the check and
// are still refused are a broken invariant.
void statut_moteur_utilisateur(const SC2_STATUT& statut) {
  if (statut.code != 0) stop_without_code("user-defined law refused by the engine");
}

// Builds EPSILONS and COEFFS of the table (degree = values per interval - 2)
// and creates the law of the pair.
void INT_CREER_LOI(std::int32_t numero_materiau, std::int32_t numero_etat_limite, std::int32_t n,
                   std::int32_t valeurs_par_intervalle, std::span<const double> tableau_loi) {
  const std::int32_t degre = valeurs_par_intervalle - 2;
  std::vector<double> epsilons(static_cast<std::size_t>(n));
  GBD_LOI_COEFFS coeffs(degre + 1, n);
  for (std::int32_t i = 0; i < n; ++i) {
    const std::size_t debut = static_cast<std::size_t>(valeurs_par_intervalle) * static_cast<std::size_t>(i);
    epsilons[static_cast<std::size_t>(i)] = tableau_loi[debut];
    for (std::int32_t j = 0; j <= degre; ++j) coeffs(j, i) = tableau_loi[debut + 1 + static_cast<std::size_t>(j)];
  }
  SC2_STATUT statut;
  SC2_CREER_LOI(numero_materiau, numero_etat_limite, epsilons, coeffs, statut);
  statut_moteur_utilisateur(statut);
}

// A strain bound after MIN or MAX: once only, and of its sign (MIN at most
// 0, MAX at least 0).
void lire_borne(std::string_view mot, double& valeur, bool& erreur) {
  const bool haute = same_keyword(mot, "MAX");
  KVO_NON_REPETITION_DOUBLE(haute ? "MAX" : "MIN", valeur, erreur);
  if (erreur) return;
  if (!AND_LIRE_REEL_D(valeur, Grandeur::deformation, haute ? "MAX" : "MIN", erreur)) return;
  const bool accepte = haute ? valeur >= 0.0 : valeur <= 0.0;
  KVO_ASSERT_COMMANDE(accepte, "Valeur attribut " + text::fixed(mot, kKeywordLetters) +
                                   (haute ? " incorrecte <0" : " incorrecte >0"),
                      erreur);
}

}  // namespace

// ---- MATE block ----------------------------------------------------------

void KVO_MATERIAU_GENERIQUE::DECODER(bool& erreur) {
  std::string titre = texte_non_renseigne(LONGUEUR_TITRE);
  bool situation_lue = false;
  while (!erreur) {
    const std::string mot = lire_mot_clef(erreur);
    if (erreur) return;
    if (same_keyword(mot, "TITR")) {
      if (lire_titre_unique(titre, erreur)) SET_TITRE_MATERIAU(titre);
    } else if (same_keyword(mot, "SITU")) {
      situation_lue = true;
      AJOUTER_SITUATION_MATERIAU(KVO_SITUATION_MATERIAU_GENERIQUE{});
      KVO_SITUATION_MATERIAU& s = POINTER_SITUATION_MATERIAU_DERNIER();
      // The material title as read so far.
      s.SET_TITRE_MATERIAU(titre);
      s.SET_NOM_MATERIAU(GET_NOM_MATERIAU());
      s.SET_NUMERO_MATERIAU_SC2(GET_NUMERO_MATERIAU_SC2());
      s.SET_NUMERO_ORDRE_SITUATION(VECTOR_NOMBRE(m_les_situations));
      s.DECODER(erreur);
      if (!erreur) CONTROLE_SITUATIONS_MATERIAU(erreur);
    } else if (same_keyword(mot, "FIN_")) {
      KVO_CONTROLE_MOT_FIN("FIN_MATE");
      KVO_ASSERT_RENSEIGNE_CHAINE(titre, "Titre", erreur);
      KVO_ASSERT_COMMANDE(situation_lue, " Situation non renseignee", erreur);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

// ---- SITU sub-block ------------------------------------------------------

void KVO_SITUATION_MATERIAU_GENERIQUE::DECODER(bool& erreur) {
  std::string titre = texte_non_renseigne(LONGUEUR_TITRE);
  std::array<double, kMotsLois.size()> lois;
  lois.fill(kNonDonneUtilisateur);
  std::int32_t rang_mot_clef = 0;
  while (!erreur) {
    ++rang_mot_clef;
    const std::string mot = lire_mot_clef(erreur);
    if (erreur) return;
    const std::int32_t position_loi = position(mot, kMotsLois);
    if (same_keyword(mot, "TITR")) {
      if (lire_titre_unique(titre, erreur)) SET_TITRE_SITUATION(titre);
    } else if (code_mot_situation(mot) != 0) {
      const std::int32_t code =
          accepter_mot_situation(mot, rang_mot_clef, GET_TYPE_SITUATION_PROJET(), m_le_materiau(), erreur);
      if (erreur) return;
      SET_TYPE_SITUATION_PROJET(code);
      SET_LABEL_SITUATION(KVO_CONVERSION_EN_LABEL_SITUATION(code));
    } else if (position_loi != 0) {
      double& marque = lois[static_cast<std::size_t>(position_loi - 1)];
      KVO_NON_REPETITION_DOUBLE(kMotsLois[static_cast<std::size_t>(position_loi - 1)], marque, erreur);
      KVO_ASSERT_COMMANDE(EST_RENSEIGNE_INTEGER(GET_TYPE_SITUATION_PROJET()),
                          "La Situation de projet doit etre choisie avant la definition des lois", erreur);
      marque = kDonneUtilisateur;
      if (erreur) return;
      KVO_DECODER_CREER_LOI(mot, label_loi(position_loi, GET_TYPE_SITUATION_PROJET()), erreur);
    } else if (same_keyword(mot, "FIN_")) {
      KVO_CONTROLE_MOT_FIN("FIN_SITU");
      KVO_ASSERT_COMMANDE(EST_RENSEIGNE_INTEGER(GET_TYPE_SITUATION_PROJET()),
                          "La Situation de projet doit etre definie", erreur);
      bool une_loi = false;
      for (const double marque : lois) une_loi = une_loi || EST_RENSEIGNE_DOUBLE(marque);
      KVO_ASSERT_COMMANDE(une_loi, "Aucune loi n est definie", erreur);
      KVO_ASSERT_RENSEIGNE_CHAINE(titre, "Titre", erreur);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

// ---- Law sub-block -------------------------------------------------------

void KVO_SITUATION_MATERIAU_GENERIQUE::KVO_DECODER_CREER_LOI(std::string_view /*mot_loi*/,
                                                             std::string_view label_loi, bool& erreur) {
  UEF_VECTOR les_intervalles;  // released with the law
  VECTOR_RE_CREER(les_intervalles, "les_intervalles", KVO_INTERVALLE{});
  std::int32_t n = 0;
  double borne_min = kNonDonneUtilisateur;
  double borne_max = kNonDonneUtilisateur;
  while (!erreur) {
    const std::string mot = lire_mot_clef(erreur);
    if (erreur) return;
    if (same_keyword(mot, "MAX")) {
      lire_borne(mot, borne_max, erreur);
    } else if (same_keyword(mot, "MIN")) {
      lire_borne(mot, borne_min, erreur);
    } else if (same_keyword(mot, "INTE")) {
      KVO_DECODER_INTERVALLE_LOI(les_intervalles, erreur);
      if (!erreur) ++n;
    } else if (same_keyword(mot, "FIN_")) {
      // Any word beginning with FIN_ ends the law.
      KVO_ASSERT_COMMANDE(n > 0, "Aucun intervalle n est defini", erreur);
      if (erreur) return;
      std::vector<double> tableau_loi;
      tableau_loi.reserve(static_cast<std::size_t>(kValeursParIntervalle) * static_cast<std::size_t>(n));
      for (std::int32_t i = 1; i <= n; ++i) {
        const KVO_INTERVALLE intervalle = KVO_CP_INTERVALLE(*VECTOR_COPIER(les_intervalles, i));
        tableau_loi.insert(tableau_loi.end(),
                           {intervalle.m_l_epsilon, intervalle.m_le_coefficient_a0, intervalle.m_le_coefficient_a1,
                            intervalle.m_le_coefficient_a2, intervalle.m_le_coefficient_a3});
      }
      KVO_CREER_LOI_MATERIAU_GENERIQUE(GET_NUMERO_MATERIAU_SC2(), borne_min, borne_max, n, kValeursParIntervalle,
                                       tableau_loi, label_loi, erreur);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

void KVO_SITUATION_MATERIAU_GENERIQUE::KVO_DECODER_INTERVALLE_LOI(UEF_VECTOR& intervalles, bool& erreur) {
  std::array<double, kValeursParIntervalle> valeurs;
  valeurs.fill(kNonDonneUtilisateur);
  while (!erreur) {
    const std::string mot = lire_mot_clef(erreur);
    if (erreur) return;
    const std::int32_t p = position(mot, kMotsIntervalle);
    if (p != 0) {
      double& valeur = valeurs[static_cast<std::size_t>(p - 1)];
      const std::string_view nom = kMotsIntervalle[static_cast<std::size_t>(p - 1)];
      KVO_NON_REPETITION_DOUBLE(nom, valeur, erreur);
      // The strain of the interval, then the coefficients of its stress
      // polynomial (MPa per power of the strain).
      if (!erreur) AND_LIRE_REEL_D(valeur, p == 1 ? Grandeur::deformation : Grandeur::coefficient_loi, nom, erreur);
    } else if (same_keyword(mot, "FIN_")) {
      KVO_CONTROLE_MOT_FIN("FIN_INTE");
      KVO_ASSERT_RENSEIGNE_DOUBLE(valeurs[0], "EPSI", erreur);
      if (erreur) return;
      // A coefficient not written is 0.
      const auto coefficient = [&valeurs](std::size_t i) {
        return EST_RENSEIGNE_DOUBLE(valeurs[i]) ? valeurs[i] : 0.0;
      };
      KVO_INTERVALLE intervalle;
      intervalle.m_l_epsilon = valeurs[0];
      intervalle.m_le_coefficient_a0 = coefficient(1);
      intervalle.m_le_coefficient_a1 = coefficient(2);
      intervalle.m_le_coefficient_a2 = coefficient(3);
      intervalle.m_le_coefficient_a3 = coefficient(4);
      VECTOR_AJOUTER(intervalles, intervalle);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

// ---- The law in the engine -----------------------------------------------

void KVO_SITUATION_MATERIAU_GENERIQUE::KVO_CREER_LOI_MATERIAU_GENERIQUE(
    std::int32_t numero_materiau, double borne_min, double borne_max, std::int32_t nombre_intervalles,
    std::int32_t valeurs_par_intervalle, std::span<const double> tableau_loi, std::string_view label_loi,
    bool& erreur) {
  // The engine compares the starting strains from the second interval on,
  // and the bounds only when both are given.
  std::vector<double> debuts;
  for (std::int32_t i = 1; i < nombre_intervalles; ++i)
    debuts.push_back(tableau_loi[static_cast<std::size_t>(valeurs_par_intervalle) * static_cast<std::size_t>(i)]);
  LawArgumentCheck controle;
  controle.increasing_strains(debuts);
  if (EST_RENSEIGNE_DOUBLE(borne_min) && EST_RENSEIGNE_DOUBLE(borne_max))
    controle.increasing_bounds(borne_min, borne_max);
  if (!controle.accepted(label_loi, GET_LABEL_SITUATION(), erreur)) return;

  std::int32_t numero_etat_limite = 0;
  AJOUTER_ETAT_LIMITE(numero_etat_limite, label_loi);
  INT_CREER_LOI(numero_materiau, numero_etat_limite, nombre_intervalles, valeurs_par_intervalle, tableau_loi);
  SC2_STATUT statut;
  SC2_FIXER_TYPE_TROU(numero_materiau, numero_etat_limite, TYPE_TROU_ENCOMBREMENT, statut);
  statut_moteur_utilisateur(statut);
  SC2_FIXER_BORNES_LOI(numero_materiau, numero_etat_limite, borne(borne_min), borne(borne_max), statut);
  statut_moteur_utilisateur(statut);
}

// ---- Note entries --------------------------------------------------------

void KVO_MATERIAU_GENERIQUE::EDITER() {
  UTL_02_ECRIRE_TITRE("Materiau : " + text::fixed(GET_NOM_MATERIAU(), LONGUEUR_NOM) + " - " +
                          text::fixed(GET_TITRE_MATERIAU(), LONGUEUR_TITRE),
                      NIVEAU_MATERIAU_UTILISATEUR);
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(m_les_situations); ++i)
    KVO_PT_SITUATION_MATERIAU(VECTOR_POINTER(m_les_situations, i)).EDITER();
}

void KVO_SITUATION_MATERIAU_GENERIQUE::EDITER() {
  // The situation title is not written.
  UTL_02_ECRIRE_TITRE("Situation : " + text::fixed(GET_LABEL_SITUATION(), LONGUEUR_NOM), NIVEAU_SITUATION_UTILISATEUR);
  for (std::int32_t i = 1; i <= NB_ETAT_LIMITE_SITUATION(); ++i) {
    const KVO_ETAT_LIMITE etat = GET_ETAT_LIMITE_SITUATION(i);
    UTL_02_ECRIRE_TITRE(titre_etat_limite(etat), NIVEAU_ETAT_LIMITE_UTILISATEUR);
    UTL_02_DEBUT_PUCE();
    KVO_EDITER_LOI_ETAT_LIMITE(GET_NUMERO_MATERIAU_SC2(), etat.m_le_numero_sc2);
    UTL_02_FIN_PUCE();
  }
}

// ---- Records -------------------------------------------------------------

KVO_MATERIAU_GENERIQUE& KVO_SITUATION_MATERIAU_GENERIQUE::m_le_materiau() const {
  auto* materiau = dynamic_cast<KVO_MATERIAU_GENERIQUE*>(material());
  KVO_ASSERT(materiau != nullptr, " Kvo_Situation_materiau_generique : materiau non defini");
  return *materiau;
}

KVO_SITUATION_MATERIAU_GENERIQUE& KVO_PT_SITUATION_MATERIAU_GENERIQUE(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_SITUATION_MATERIAU_GENERIQUE>(
      element, " Kvo_Pt_Situation_materiau_generique : Type incorrect");
}

}  // namespace kvo
