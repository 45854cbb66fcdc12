/*
 * Reads the cable tensions of an effort line by line, checks them, and hands them to the
 * calculations as parallel lists. Each line is read into one working record and appended only
 * after its syntax, range and repetition checks; the limit on the tension is tested after the
 * append. The later checks and the accessors all walk the stored tensions through the same helper,
 * which keeps the lists aligned.
 */
#include "loadings/tensions.h"

#include <limits>

#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/not_given.h"
#include "core/text.h"
#include "input/data_bounds.h"
#include "input/typed_reads.h"
#include "loadings/keywords.h"
#include "protocol/block_words.h"
#include "sections/section_lookups.h"
#include "sections/section_queries.h"
#include "zones/zone.h"

namespace kvo {

namespace {

// Walks the tensions of the effort in place, in order.
template <class Visit>
void pour_chaque_tension(const KVO_EFFORT& effort, Visit&& visit) {
  // An element that does not give a tension is passed over. All the accessors skip the same ones,
  // so element k of each list describes the same tension.
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(effort.m_les_tensions); ++i)
    if (const KVO_TENSION* t = records::exact<KVO_TENSION>(effort.m_les_tensions.element(i))) visit(*t);
}

// One line after PREC, into the working record, appended to the effort.
void lire_ligne(KVO_EFFORT& effort, KVO_TENSION& tension, bool& erreur) {
  const std::string& section = effort.m_nom_section;
  // The working record is shared by the lines of a block. Without this reset, a NON_ line
  // following a line with INJE 0.8 would keep 0.8 and pass for injected.
  tension.m_le_rho = HUGE_NON_RENSEIGNE<double>;
  AND_LIRE_NOM(tension.m_le_nom_cable, static_cast<int>(LONGUEUR_NOM), erreur);
  if (erreur) return;
  if (!KVO_EXISTE_PRECONTRAINTE_SECTION(section, tension.m_le_nom_cable))
    KVO_ASSERT_COMMANDE(false, " Precontrainte non definie : " + tension.m_le_nom_cable, erreur);
  mot_attendu("POIN", Comparaison::quatre_lettres, erreur);
  if (!erreur) AND_LIRE_ENTIER(tension.m_le_numero_point, erreur);
  if (erreur) return;
  // The point number as text, for the messages below.
  const std::string point = KVO_CHAINE_NUMERIQUE_ENTIER(tension.m_le_numero_point);
  if (!KVO_EXISTE_CABLE_SECTION(section, tension.m_le_nom_cable, tension.m_le_numero_point))
    KVO_ERREUR_COMMANDE(" Point non defini " + point, erreur);
  mot_attendu("TENS", Comparaison::quatre_lettres, erreur);
  if (!erreur) AND_LIRE_REEL_D(tension.m_la_tension, Grandeur::contrainte, "TENS", erreur);
  if (erreur) return;
  // Written as a negation so that a value that is not a number is refused too.
  if (!(tension.m_la_tension > 0.0)) KVO_ERREUR_COMMANDE(" Tension negative ou nulle du point :" + point, erreur);
  if (erreur) return;
  std::string mot;
  lire_mot_cle(mot, erreur);
  if (erreur) return;
  if (same_keyword(mot, "INJE")) {
    AND_LIRE_REEL_D(tension.m_le_rho, Grandeur::coefficient, "INJE", erreur);
    if (!erreur && !dans_plage(tension.m_le_rho, Champ::injection))
      KVO_ERREUR_COMMANDE(" Coefficient rho incorrect:  <0 ou > 1 du point :" + point, erreur);
  } else if (!same_keyword(mot, "NON_")) {
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
  }
  // The check must precede the append, or the new tension would be found as its own repetition.
  if (!erreur) KVO_VERIFICATION_NON_REPETITION_TENSION(effort, tension, erreur);
  if (erreur) return;
  VECTOR_AJOUTER(effort.m_les_tensions, tension);
  // A tension equal to the limit is accepted; the record refused by the
  // limit alone stays appended, the error ends the run. The limit is made of
  // single-precision factors (0.9f x 1640 = 1475.99996): a tension within
  // one single-precision unit of it is the limit itself, while a tension
  // higher by a hundredth of MPa (7E-6 of 1476) is still refused.
  const double limite = KVO_CONTRAINTE_LIMITE_PRECONTRAINTE_SECTION(section, tension.m_le_nom_cable);
  // A limit that is not given means no check. For 1475.99996 the bound is about 1476.00014, so
  // 1476 passes and 1476.01 is refused.
  if (EST_RENSEIGNE_DOUBLE(limite) &&
      tension.m_la_tension > limite * (1.0 + double(std::numeric_limits<float>::epsilon())))
    KVO_ERREUR_COMMANDE(" Tension superieure à min (0.8fpk, 0.9fp0.1k)  du point :" + point, erreur);
}

}  // namespace

// Each line must begin with PREC, and the first error ends the loop. The working record is
// declared outside the loop, so a field not read again would carry over from the previous line.
void KVO_DECODER_TENSIONS(KVO_EFFORT& effort, bool& erreur) {
  KVO_TENSION tension;
  bool ligne_lue = false;
  std::string mot;
  while (!erreur) {
    lire_mot_cle(mot, erreur);
    if (erreur) return;
    if (same_keyword(mot, "FIN_")) {
      KVO_CONTROLE_MOT_FIN("FIN_TENS");
      // FIN_TENS straight after TENS is an error: the sub-block needs at least one line.
      if (!ligne_lue) KVO_ERREUR_COMMANDE("Aucune tension definie", erreur);
      return;
    }
    if (!same_keyword(mot, "PREC")) {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
      return;
    }
    lire_ligne(effort, tension, erreur);
    ligne_lue = true;
  }
}

void KVO_VERIFICATION_NON_REPETITION_TENSION(const KVO_EFFORT& effort, const KVO_TENSION& tension, bool& erreur) {
  pour_chaque_tension(effort, [&](const KVO_TENSION& t) {
    // Only the point number is compared, not the cable name, so within one effort two cables
    // cannot both use point 3.
    if (t.m_le_numero_point == tension.m_le_numero_point)
      KVO_ERREUR_COMMANDE("Tension - Numero de point de passage deja defini :" +
                              KVO_CHAINE_NUMERIQUE_ENTIER(tension.m_le_numero_point),
                          erreur);
  });
}

// Depends on the list of zones active in the current phase; with an empty list every tension is
// reported.
void KVO_CONTROLE_TENSIONS_PHASE(const KVO_EFFORT& effort, std::string_view nom_section,
                                 const std::vector<std::string>& noms_zones_phases_courantes, bool& erreur) {
  pour_chaque_tension(effort, [&](const KVO_TENSION& t) {
    for (const std::string& nom : noms_zones_phases_courantes) {
      const KVO_ZONE* zone = zone_de(KVO_GET_PT_NOM_ZONE_SECTION(nom_section, nom));
      // This return leaves the visit of one tension only, and the walk goes on to the next. A name
      // that gives no zone is skipped.
      if (zone != nullptr && zone->KVO_EXISTE_PRECONTRAINTE(t.m_le_nom_cable)) return;
    }
    KVO_ERREUR_COMMANDE(text::fixed(t.m_le_nom_cable, LONGUEUR_NOM) + " non presente dans zones actives de la phase",
                        erreur);
  });
}

std::vector<double> KVO_GET_TENSIONS_EFFORT_P(const KVO_EFFORT& effort) {
  std::vector<double> out;
  pour_chaque_tension(effort, [&](const KVO_TENSION& t) { out.push_back(t.m_la_tension); });
  return out;
}

// A cable not injected still adds an element, the not-given value, so callers must test for it
// before computing with rho.
std::vector<double> KVO_GET_RHOS_EFFORT_P(const KVO_EFFORT& effort) {
  std::vector<double> out;
  pour_chaque_tension(effort, [&](const KVO_TENSION& t) { out.push_back(t.m_le_rho); });
  return out;
}

std::vector<std::int32_t> KVO_GET_ZONES_CABLES_EFFORT_P(std::string_view nom_section, const KVO_EFFORT& effort) {
  std::vector<std::int32_t> out;
  pour_chaque_tension(effort, [&](const KVO_TENSION& t) {
    // The engine number is looked up from both the zone name and the point number.
    out.push_back(KVO_GET_NUMERO_SC2_CABLE_SECTION(nom_section, t.m_le_nom_cable, t.m_le_numero_point));
  });
  return out;
}

std::vector<std::string> KVO_GET_NOMS_CABLES_EFFORT_P(const KVO_EFFORT& effort) {
  std::vector<std::string> out;
  pour_chaque_tension(effort, [&](const KVO_TENSION& t) { out.push_back(t.m_le_nom_cable); });
  return out;
}

}  // namespace kvo
