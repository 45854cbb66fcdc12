/*
 * Prints the declared sets of loadings as titles and nested bullets, walking from the context's
 * vector of sets down to entries, efforts and cable tensions. Small helpers build the text of a
 * line, trimming padded fields before joining them, while the editer_ functions write it and open
 * and close the bullet levels. Every DEBUT_PUCE needs its FIN_PUCE, or what follows lands at the
 * wrong depth. Vector positions run from 1 to VECTOR_NOMBRE inclusive.
 */
#include "loadings/listing.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/cable_records.h"
#include "core/effort_records.h"
#include "core/format.h"
#include "core/not_given.h"
#include "core/text.h"
#include "loadings/frames.h"
#include "loadings/loadings_context.h"
#include "report/note_bullets.h"
#include "report/note_text.h"

namespace kvo {

namespace {

// A number as the listing shows it inside a line: (G15.5) without its
// trailing blanks.
std::string nombre(double valeur) {
  return std::string(text::trim_right(KVO_CHAINE_NUMERIQUE_DOUBLE(valeur)));
}

std::string repere(const KVO_SOLLICITATIONS& s) {
  if (s.m_le_type_repere == REPERE_DONNE)
    return "Repere  : y : " + nombre(s.m_le_y) + " z : " + nombre(s.m_le_z) +
           " Angle : " + nombre(s.m_l_angle);
  if (s.m_le_type_repere == REPERE_BRUT) return "Repere  : Brut";
  // Any type other than the given and gross frames falls through to here.
  return "Repere  : Geometrique";
}

std::string tension(const KVO_TENSION& t) {
  std::string ligne =
      "Precontrainte : " + std::string(text::trim_right(t.m_le_nom_cable)) +
      " - point : " + std::string(text::trim(fmt::edit_i(t.m_le_numero_point, 10))) +
      " - Tension  : " + nombre(t.m_la_tension);
  // A rho that was not given is how a cable without injection is recognised, so it is tested
  // before being formatted.
  if (EST_RENSEIGNE_DOUBLE(t.m_le_rho)) return ligne + " - rho injec: " + nombre(t.m_le_rho);
  return ligne + "  (non injecté) ";
}

void editer_effort(KVO_EFFORT& effort) {
  UTL_02_ECRIRE_PUCE("Effort   : " + std::string(text::trim_right(effort.m_le_type_effort)) +
                     " - " + effort.m_le_titre);
  UTL_02_DEBUT_PUCE();
  const struct {
    std::string_view libelle;
    double valeur;
  } composantes[] = {
      {"N  : ", effort.m_le_n}, {"My : ", effort.m_le_my}, {"Mz : ", effort.m_le_mz}};
  // A component that was not given is skipped rather than printed: an effort with only N and My
  // gets two bullets here, followed by its tensions.
  for (const auto& c : composantes)
    if (EST_RENSEIGNE_DOUBLE(c.valeur))
      UTL_02_ECRIRE_PUCE(std::string(c.libelle) + KVO_CHAINE_NUMERIQUE_DOUBLE(c.valeur));
  for (std::int32_t k = 1; k <= VECTOR_NOMBRE(effort.m_les_tensions); ++k)
    UTL_02_ECRIRE_PUCE(tension(KVO_PT_TENSION(VECTOR_POINTER(effort.m_les_tensions, k))));
  UTL_02_FIN_PUCE();
}

void editer_entree(KVO_EFFORTS_ETAT_LIMITE& entree) {
  UTL_02_ECRIRE_TITRE(
      "Situation : " + std::string(text::trim_right(entree.m_le_label_situation)) +
          " - Etat_limite : " + std::string(text::trim_right(entree.m_le_label_etat_limite)),
      3);
  // The efforts are written inside this bullet level, and each opens a further one for its
  // components.
  UTL_02_DEBUT_PUCE();
  UTL_02_ECRIRE_PUCE(entree.m_efforts_ponderes ? "Pondere  : Oui" : "Pondere  : Non");
  for (std::int32_t k = 1; k <= VECTOR_NOMBRE(entree.m_les_efforts); ++k)
    editer_effort(KVO_PT_EFFORT(VECTOR_POINTER(entree.m_les_efforts, k)));
  UTL_02_FIN_PUCE();
}

void editer_sollicitations(KVO_SOLLICITATIONS& s) {
  UTL_02_ECRIRE_TITRE("Sollicitation : " + std::string(text::trim_right(s.m_la_cle)) + " - " +
                          std::string(text::trim_right(s.m_le_titre)),
                      2);
  UTL_02_DEBUT_PUCE();
  UTL_02_ECRIRE_PUCE(repere(s));
  // The level is closed before the entries because each of them starts with a title of its own.
  UTL_02_FIN_PUCE();
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(s.m_Les_efforts_etat_limite); ++i)
    editer_entree(KVO_PT_EFFORTS_ETAT_LIMITE(VECTOR_POINTER(s.m_Les_efforts_etat_limite, i)));
}

}  // namespace

void KVO_EDITER_SOLLICITATIONS_SECTIONS() {
  UEF_VECTOR& sollicitations = loadings().les_sollicitations;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(sollicitations); ++i)
    editer_sollicitations(KVO_PT_SOLLICITATIONS(VECTOR_POINTER(sollicitations, i)));
}

}  // namespace kvo
