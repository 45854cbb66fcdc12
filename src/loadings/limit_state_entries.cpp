// The decoder of a limit-state entry and the checks on the mix of effort
// kinds of each group of efforts (a phase of a phased set, else the whole
// entry).
#include "loadings/keywords.h"
#include "loadings/limit_state_entries.h"

#include <array>
#include <string>
#include <vector>

#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/simple_records.h"
#include "core/text.h"
#include "input/typed_reads.h"
#include "loadings/copies.h"
#include "loadings/efforts.h"
#include "loadings/loadings_context.h"
#include "loadings/phases.h"
#include "loadings/tensions.h"
#include "protocol/block_words.h"
#include "sections/section_lookups.h"

namespace kvo {

namespace {

// The kinds of effort seen in a group; once set, a mark stays set until the
// next PHAS.
struct Marques {
  bool effort_vu = false;
  bool g = false;       // G, GP or GQ
  bool p = false;       // P or GP
  bool gp = false;
  bool gq = false;
  bool pure_g = false;  // G
  bool pure_p = false;  // P
  bool q = false;

  void noter(std::string_view type) {
    const bool est_g = text::same(type, "G");
    const bool est_p = text::same(type, "P");
    const bool est_gp = text::same(type, "GP");
    const bool est_gq = text::same(type, "GQ");
    g = g || est_g || est_gp || est_gq;
    p = p || est_p || est_gp;
    gp = gp || est_gp;
    gq = gq || est_gq;
    pure_g = pure_g || est_g;
    pure_p = pure_p || est_p;
    q = q || text::same(type, "Q");
    effort_vu = true;
  }
};

// What the checks of a group depend on besides its marks.
struct Cadre {
  bool precontrainte = false;  // the section holds prestress
  bool post_tension = true;    // the set's PREC POST (else PRET)
  bool phasee = false;         // the set is phased
};

// One closing check: when it applies to the frame and the marks fail the
// test, its message is a command error.
struct Controle {
  bool (*s_applique)(const Cadre&);
  bool (*reussi)(const Marques&);
  std::string_view message;
};

bool toujours(const Cadre&) { return true; }
bool beton_arme(const Cadre& c) { return !c.precontrainte; }
bool post_tension(const Cadre& c) { return c.precontrainte && c.post_tension; }
bool pretension(const Cadre& c) { return c.precontrainte && !c.post_tension; }
bool post_tension_phasee(const Cadre& c) { return post_tension(c) && c.phasee; }
bool pretension_phasee(const Cadre& c) { return pretension(c) && c.phasee; }
bool precontrainte_non_phasee(const Cadre& c) { return c.precontrainte && !c.phasee; }
bool beton_arme_phase(const Cadre& c) { return !c.precontrainte && c.phasee; }
bool beton_arme_non_phase(const Cadre& c) { return !c.precontrainte && !c.phasee; }

bool effort_vu(const Marques& m) { return m.effort_vu; }
bool g_ou_p(const Marques& m) { return m.g || m.p; }
bool avec_g(const Marques& m) { return m.g; }
bool avec_p(const Marques& m) { return m.p; }
bool sans_gp(const Marques& m) { return !m.gp; }
bool sans_gq(const Marques& m) { return !m.gq; }
bool gp_sans_p(const Marques& m) { return !(m.gp && m.pure_p); }
bool gp_sans_g(const Marques& m) { return !(m.gp && m.pure_g); }
bool gq_sans_q(const Marques& m) { return !(m.gq && m.q); }
bool gq_sans_g(const Marques& m) { return !(m.gq && m.pure_g); }
bool p_avec_g(const Marques& m) { return !m.pure_p || m.pure_g; }
bool pas_g_et_p(const Marques& m) { return !(m.g && m.p); }

// List A: the closing checks of a phase when the next PHAS is read (the set
// is phased). Texts and order of their own; keep apart from list B.
constexpr std::array<Controle, 12> kListeA = {{
    {toujours, effort_vu, "Aucun effort defini dans phase"},
    {toujours, g_ou_p, "Aucun Effort de type G ou P defini"},
    {beton_arme, sans_gq, "Section BA : GQ interdit en mode phasage"},
    {post_tension, sans_gq, "Effort de type GQ interdit en post-tension"},
    {post_tension, gp_sans_p, "Section précontrainte : melange GP et P interdit"},
    {post_tension, gp_sans_g, "Section précontrainte : melange GP et G interdit"},
    {post_tension, p_avec_g, "Section précontrainte par postension phasee : P sans G interdit"},
    {pretension, sans_gp, "Effort de type GP interdit en pretension"},
    {pretension, sans_gq, "Effort de type GQ interdit en pretension"},
    {pretension, gq_sans_q, "Section précontrainte : melange GQ et Q interdit"},
    {pretension, gq_sans_g, "Section précontrainte : melange GQ et G interdit"},
    {pretension, pas_g_et_p, "Presence simultanee de G et P interdite en pretension phasee"},
}};

// List B: the closing checks of the last group at FIN_ETAT. Texts and order
// of their own; keep apart from list A.
constexpr std::array<Controle, 15> kListeB = {{
    {toujours, effort_vu, "Aucun effort defini"},
    {toujours, g_ou_p, "Aucun Effort de type G ou P défini"},
    {post_tension, sans_gq, "Effort de type GQ interdit en post-tension"},
    {post_tension, gp_sans_p, "Section précontrainte  : melange GP et P interdit"},
    {post_tension, gp_sans_g, "Section précontrainte  : melange GP et G interdit"},
    {post_tension_phasee, p_avec_g, "Section précontrainte par postension phasee : P sans G interdit"},
    {pretension, sans_gp, "Effort de type GP interdit en pretension"},
    {pretension_phasee, sans_gq, "Effort de type GQ interdit en pretension phasee"},
    {pretension_phasee, pas_g_et_p, "Presence simultanee de G et P interdite en pretension phasee"},
    {pretension, gq_sans_q, "Section précontrainte : melange GQ et Q interdit"},
    {pretension, gq_sans_g, "Section précontrainte : melange GQ et G interdit"},
    {precontrainte_non_phasee, avec_g, "Section précontrainte non phasee : Aucun effort de type G defini"},
    {precontrainte_non_phasee, avec_p, "Section précontrainte non phasee : Aucun effort de type P defini"},
    {beton_arme_phase, sans_gq, "Section BA : GQ interdit en mode phasage"},
    {beton_arme_non_phase, avec_g, "Section BA : Aucun effort de type G  defini"},
}};

template <std::size_t N>
void controler_groupe(const std::array<Controle, N>& liste, const Cadre& cadre, const Marques& marques,
                      bool& erreur) {
  for (const Controle& c : liste)
    if (c.s_applique(cadre) && !c.reussi(marques)) KVO_ERREUR_COMMANDE(c.message, erreur);
  // The G+Q combinations take the Q efforts only with G efforts: given
  // combined GQ efforts alone leave them out.
  if (marques.gq && marques.q && !marques.pure_g)
    KVO_MESSAGE_AVERTISSEMENT("Efforts Q sans effort G dans l etat limite : non pris en compte");
}

// The state of the entry decoder while it reads one entry.
struct Lecture {
  Lecture(KVO_EFFORTS_ETAT_LIMITE& e, UEF_VECTOR& es, std::string_view section, const Cadre& c)
      : entree(e), entrees(es), nom_section(text::fixed(section, LONGUEUR_NOM)), cadre(c) {}

  KVO_EFFORTS_ETAT_LIMITE& entree;
  UEF_VECTOR& entrees;
  std::string nom_section;
  Cadre cadre;
  Marques marques;
  bool phase_ouverte = false;
  std::int32_t compteur_phases = 0;
  std::vector<std::string> zones_cumulees;  // of the earlier phases, repeats kept
  std::vector<std::string> zones_courantes;  // of the current phase
};

void lire_phase(Lecture& l, bool& erreur) {
  LoadingsContext& contexte = loadings();
  if (!l.cadre.phasee) KVO_ERREUR_COMMANDE("Phase interdite si Sollicitation non declare PHASEE", erreur);
  if (l.phase_ouverte) controler_groupe(kListeA, l.cadre, l.marques, erreur);
  if (erreur) return;
  VECTOR_AJOUTER(l.entree.m_les_phases, KVO_PHASE{});
  KVO_PHASE& phase = KVO_PT_PHASE(VECTOR_POINTER_DERNIER(l.entree.m_les_phases));
  contexte.phase_courante = &phase;
  KVO_DECODER_PHASE(phase, l.nom_section, l.zones_courantes, erreur);
  ++l.compteur_phases;
  if (l.compteur_phases >= 2 && !erreur && !KVO_INTERSECTION_VIDE_ZONES_PHASE(l.zones_cumulees, l.zones_courantes))
    KVO_CONTROLE_COMPLETION_ZONES_PHASE(l.zones_cumulees, l.zones_courantes, erreur);
  if (erreur) return;
  l.zones_cumulees.insert(l.zones_cumulees.end(), l.zones_courantes.begin(), l.zones_courantes.end());
  l.phase_ouverte = true;
  l.marques = Marques{};
}

void lire_copie(Lecture& l, bool& erreur) {
  if (l.cadre.phasee) KVO_ERREUR_COMMANDE("Option MEME interdite en mode Phasage", erreur);
  if (erreur) return;
  KVO_DECODER_MEMES_EFFORTS(l.entree, l.entree.m_efforts_ponderes, l.entrees, l.nom_section, erreur);
  if (!erreur) {
    KVO_EFFORT& dernier = KVO_PT_EFFORT(VECTOR_POINTER_DERNIER(l.entree.m_les_efforts));
    loadings().effort_courant = &dernier;
    l.marques.noter(dernier.m_le_type_effort);
  }
  l.marques.effort_vu = true;
}

void lire_effort(Lecture& l, bool& erreur) {
  LoadingsContext& contexte = loadings();
  if (l.cadre.phasee && !l.phase_ouverte)
    KVO_ERREUR_COMMANDE("PHASE Prealable Obligatoire si Sollicitation declaree PHASEE", erreur);
  if (erreur) return;
  KVO_EFFORT nouveau;
  nouveau.m_nom_section = l.entree.nom_section;
  nouveau.m_la_phase = contexte.phase_courante;
  nouveau.m_le_numero_phase = VECTOR_NOMBRE(l.entree.m_les_phases);
  VECTOR_AJOUTER(l.entree.m_les_efforts, nouveau);
  KVO_EFFORT& effort = KVO_PT_EFFORT(VECTOR_POINTER_DERNIER(l.entree.m_les_efforts));
  contexte.effort_courant = &effort;
  KVO_DECODER_EFFORTS(effort, l.nom_section, l.entree.m_efforts_ponderes, erreur);
  if (erreur) return;
  l.marques.noter(effort.m_le_type_effort);
  // An effort given in a zone's frame is converted at the end of its set,
  // once the set's own load frame is known.
  if (l.cadre.phasee && l.cadre.precontrainte)
    KVO_CONTROLE_TENSIONS_PHASE(effort, l.nom_section, l.zones_courantes, erreur);
}

// The head: limit state, situation, A_PO or POND, and the materials' checks.
void lire_tete(KVO_EFFORTS_ETAT_LIMITE& entree, std::string_view nom_section, bool& erreur) {
  KVO_DECODER_ETAT_LIMITE(entree.m_le_label_etat_limite, erreur);
  if (erreur) return;
  std::string mot;
  lire_mot_cle(mot, erreur);
  if (!erreur && !same_keyword(mot, "SITU")) KVO_ATTRIBUT_INCORRECT(mot, erreur);
  if (!erreur) KVO_DECODER_SITUATION(entree.m_le_label_situation, erreur);
  if (!erreur) AND_LIRE_NOM(mot, static_cast<int>(LONGUEUR_NOM), erreur);
  if (erreur) return;
  if (same_keyword(mot, "A_PO")) {
    entree.m_efforts_ponderes = false;
  } else if (same_keyword(mot, "POND")) {
    entree.m_efforts_ponderes = true;
  } else {
    KVO_ATTRIBUT_INCORRECT(text::cut(mot, kKeywordLetters), erreur);
    return;
  }
  const std::string& situation = entree.m_le_label_situation;
  const std::string& etat_limite = entree.m_le_label_etat_limite;
  if (!KVO_EXISTE_SITUATION_SECTION(nom_section, situation)) {
    KVO_ASSERT_COMMANDE(false, "Situation non definie : " + situation, erreur);
  } else if (!KVO_EXISTE_ETAT_LIMITE_SITUATION_SECTION(nom_section, situation, etat_limite)) {
    KVO_ERREUR_COMMANDE("Etat limite non defini :" + std::string(text::trim_right(etat_limite)) +
                            " pour la situation : " + std::string(text::trim_right(situation)),
                        erreur);
  }
}

}  // namespace

void KVO_DECODER_EFFORTS_ETAT_LIMITE(KVO_EFFORTS_ETAT_LIMITE& entree, UEF_VECTOR& entrees,
                                     std::string_view nom_section, bool post_tension, bool& erreur) {
  if (erreur) return;
  LoadingsContext& contexte = loadings();
  Lecture l(entree, entrees, nom_section,
            Cadre{KVO_EST_SECTION_PRECONTRAINTE(nom_section), post_tension, contexte.sollicitation_phasee});
  contexte.etat_courant = &entree;
  if (!l.cadre.phasee) {
    KVO_PHASE initiale;
    initiale.m_le_titre = text::fixed("Phase initiale", LONGUEUR_TITRE);
    VECTOR_AJOUTER(entree.m_les_phases, initiale);
    contexte.phase_courante = &KVO_PT_PHASE(VECTOR_POINTER_DERNIER(entree.m_les_phases));
  }
  lire_tete(entree, nom_section, erreur);
  if (erreur) return;
  VECTOR_CREER(entree.m_les_efforts, entree.m_le_label_situation + "m_les_efforts", KVO_EFFORT{});
  std::string mot;
  while (!erreur) {
    lire_mot_cle(mot, erreur);
    if (erreur) break;
    if (same_keyword(mot, "PHAS")) {
      lire_phase(l, erreur);
    } else if (same_keyword(mot, "MEME")) {
      lire_copie(l, erreur);
    } else if (same_keyword(mot, "EFFO")) {
      lire_effort(l, erreur);
    } else if (same_keyword(mot, "FIN_")) {
      KVO_CONTROLE_MOT_FIN("FIN_ETAT");
      controler_groupe(kListeB, l.cadre, l.marques, erreur);
      break;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

}  // namespace kvo
