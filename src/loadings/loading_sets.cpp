// The SOLL block: head, body and the registration of the block.
#include "loadings/loading_sets.h"

#include <array>
#include <string>

#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/not_given.h"
#include "core/text.h"
#include "input/term_reading.h"
#include "input/data_bounds.h"
#include "input/data_precision.h"
#include "input/study_as_written.h"
#include "input/typed_reads.h"
#include "loadings/combinations.h"
#include "loadings/frames.h"
#include "loadings/keywords.h"
#include "loadings/limit_state_entries.h"
#include "loadings/listing.h"
#include "loadings/load_factors.h"
#include "loadings/loadings_context.h"
#include "protocol/block_table.h"
#include "protocol/block_words.h"
#include "sections/section_lookups.h"

namespace kvo {

namespace {

// Reads the load frame after REPE. A second REPE in the block is refused, because the type then
// already holds a value. BRUT and GEOM take no numbers, while the Y form reads Y, Z and ANGL in
// that fixed order.
void lire_repere(KVO_SOLLICITATIONS& s, bool& erreur) {
  if (EST_RENSEIGNE_INTEGER(s.m_le_type_repere)) KVO_ERREUR_COMMANDE("Repere deja defini", erreur);
  if (erreur) return;
  std::string mot;
  lire_mot_cle(mot, erreur);
  if (erreur) return;
  if (same_keyword(mot, "BRUT")) {
    s.m_le_type_repere = REPERE_BRUT;
  } else if (same_keyword(mot, "GEOM")) {
    s.m_le_type_repere = REPERE_GEOMETRIQUE;
  } else if (text::same(mot, "Y")) {
    s.m_le_type_repere = REPERE_DONNE;
    // The origin moves every effort of the set: bounded as a coordinate, so
    // that the moments it adds stay within what the computations hold.
    std::array<NombreLu, 3>& lus = loadings().repere_lu;
    // The number as read is picked up straight after its own read, before the next read can take
    // its place. Slots 0, 1 and 2 hold Y, Z and ANGL.
    if (AND_LIRE_REEL_D(s.m_le_y, Grandeur::coordonnee, "Y", erreur)) lus[0] = dernier_nombre_lu();
    mot_attendu("Z", Comparaison::mot_entier, erreur);
    if (!erreur && AND_LIRE_REEL_D(s.m_le_z, Grandeur::coordonnee, "Z", erreur)) lus[1] = dernier_nombre_lu();
    mot_attendu("ANGL", Comparaison::quatre_lettres, erreur);
    if (!erreur && AND_LIRE_REEL_D(s.m_l_angle, Grandeur::angle, "ANGL", erreur)) lus[2] = dernier_nombre_lu();
    // Noted only when all three numbers were read, so a partly read frame is never recorded.
    if (!erreur) noter_repere_ecrit(s.m_le_nom_section, loadings().nom_sollicitations_courant, lus);
  } else {
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
  }
}

// Reads two words after PREC: TOTA or HYPE, then PRET or POST. The caller passes what the block
// has read so far, since both a repeated PREC and a PRET after an ETAT are refused. The first two
// checks both run before the return, so each can give its message.
void lire_precontrainte(KVO_SOLLICITATIONS& s, bool precontrainte, bool prec_lu, bool etat_lu, bool& erreur) {
  if (prec_lu) KVO_ERREUR_COMMANDE("Precontrainte totale/hyper deja definie", erreur);
  if (!precontrainte) KVO_ERREUR_COMMANDE(" option precontrainte incorrecte pour section non precontrainte", erreur);
  if (erreur) return;
  std::string mot;
  lire_mot_cle(mot, erreur);
  if (erreur) return;
  if (same_keyword(mot, "TOTA")) {
    s.m_precontrainte_totale = true;
  } else if (same_keyword(mot, "HYPE")) {
    s.m_precontrainte_totale = false;
  } else {
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
    return;
  }
  lire_mot_cle(mot, erreur);
  if (erreur) return;
  if (same_keyword(mot, "PRET")) {
    // The entries already read were checked as post-tensioned.
    if (etat_lu) {
      KVO_ERREUR_COMMANDE("Option PRET interdite apres la definition des etats limites", erreur);
      return;
    }
    s.m_post_tension = false;
  } else if (same_keyword(mot, "POST")) {
    s.m_post_tension = true;
  } else {
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
  }
}

// Decodes load factors into the set until a FIN_ word. At least one factor entry is decoded,
// because the end word is only looked for after an entry.
void lire_ponderations(KVO_SOLLICITATIONS& s, bool& erreur) {
  s.m_ponderations_donnees = true;
  std::string mot;
  for (;;) {
    KVO_DECODER_SURCHARGE_PONDERATION(s.PONDERATION_GPQ12, erreur);
    if (erreur) return;
    lire_mot_cle(mot, erreur);
    if (erreur) return;
    if (same_keyword(mot, "FIN_")) break;
    // The word just read starts the next entry, so it is put back for the decoder. With two
    // entries the loop decodes, puts a word back, decodes again, then meets FIN_POND and leaves.
    AND_RELIRE_DONNEE();
  }
  KVO_CONTROLE_MOT_FIN("FIN_POND");
}

// Appends a nearly blank entry, then decodes into the element taken back from the vector rather
// than into the local record. The section name is set before the append so that the stored entry
// carries it. An entry whose reading fails stays in the vector.
void lire_etat(KVO_SOLLICITATIONS& s, bool& erreur) {
  KVO_EFFORTS_ETAT_LIMITE entree;
  entree.nom_section = s.m_le_nom_section;
  VECTOR_AJOUTER(s.m_Les_efforts_etat_limite, entree);
  KVO_EFFORTS_ETAT_LIMITE& stockee =
      KVO_PT_EFFORTS_ETAT_LIMITE(VECTOR_POINTER_DERNIER(s.m_Les_efforts_etat_limite));
  KVO_DECODER_EFFORTS_ETAT_LIMITE(stockee, s.m_Les_efforts_etat_limite, s.m_le_nom_section, s.m_post_tension, erreur);
}

// Efforts given in the raw frame of zones go into the set's own load frame,
// in reading order, once the whole block has been read.
void convertir_efforts(KVO_SOLLICITATIONS& s) {
  // The containers count from 1, hence the loops from 1 up to and including the count. The wait
  // for the end of the block matters because REPE may come after ETAT.
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(s.m_Les_efforts_etat_limite); ++i) {
    KVO_EFFORTS_ETAT_LIMITE& entree = entree_sollicitations(s, i);
    for (std::int32_t k = 1; k <= VECTOR_NOMBRE(entree.m_les_efforts); ++k) {
      KVO_EFFORT& effort = KVO_PT_EFFORT(VECTOR_POINTER(entree.m_les_efforts, k));
      // Only an effort that names a frame is converted; the others keep their values as read.
      if (EST_RENSEIGNE_CHAINE(effort.m_le_repere)) KVO_CALCUL_EFFORTS_EN_REPERE_SOLLICITATIONS(s, effort);
    }
  }
}

// The run argument is unused: the reader finds its state through loadings().
void decoder_bloc(BlockRun& /*run*/, bool& erreur) { KVO_DECODER_SOLLICITATIONS(erreur); }

void editer_bloc(BlockRun& /*run*/, bool& /*erreur*/) { KVO_EDITER_SOLLICITATIONS_SECTIONS(); }

}  // namespace

// Reads the head in fixed order (set name, SECT, section name, optional PHAS), stores the set,
// then has the body fill it in place. The set stays in the collection when its body fails, so the
// error flag alone tells that it is unusable.
void KVO_DECODER_SOLLICITATIONS(bool& erreur) {
  LoadingsContext& contexte = loadings();
  // Cleared before the error test, so nothing of the previous set remains even when the call
  // returns at once.
  contexte.sollicitation_phasee = false;
  contexte.section_ecrite = nullptr;
  if (erreur) return;
  std::string nom_sollicitations;
  std::string nom_section;
  std::string mot;
  AND_LIRE_NOM(nom_sollicitations, static_cast<int>(LONGUEUR_NOM), erreur);
  if (!erreur) lire_mot_cle(mot, erreur);
  if (!erreur && !same_keyword(mot, "SECT")) KVO_ATTRIBUT_INCORRECT(mot, erreur);
  if (!erreur) AND_LIRE_NOM(nom_section, static_cast<int>(LONGUEUR_NOM), erreur);
  if (erreur) return;
  // Both names take their fixed width before the look-ups and the key, so that all of them work on
  // the same text.
  nom_section = text::fixed(nom_section, LONGUEUR_NOM);
  nom_sollicitations = text::fixed(nom_sollicitations, LONGUEUR_NOM);
  if (!KVO_EXISTE_SECTION(nom_section)) KVO_ASSERT_COMMANDE(false, "Section non definie :" + nom_section, erreur);
  // The pair of names must be new: the same set name may be used again under another section.
  if (!erreur && KVO_EXISTE_SOLLICITATIONS(nom_section, nom_sollicitations))
    KVO_ERREUR_COMMANDE("Sollicitations : " + std::string(text::trim_right(nom_sollicitations)) +
                            " deja definies pour : " + std::string(text::trim_right(nom_section)),
                        erreur);
  if (!erreur) lire_mot_cle(mot, erreur);
  if (erreur) return;
  KVO_SOLLICITATIONS nouvelles;
  if (same_keyword(mot, "PHAS")) {
    nouvelles.phasee = true;
    contexte.sollicitation_phasee = true;
  } else {
    // Without PHAS, the word belongs to the body and is put back as its first keyword.
    AND_RELIRE_DONNEE();
  }
  nouvelles.m_la_cle = cle_sollicitations(nom_section, nom_sollicitations);
  nouvelles.m_le_nom_section = nom_section;
  VECTOR_AJOUTER(contexte.les_sollicitations, nouvelles);
  KVO_SOLLICITATIONS& s = KVO_PT_SOLLICITATIONS(VECTOR_POINTER_DERNIER(contexte.les_sollicitations));
  // The context points at the stored element, since the local record ends with this function.
  contexte.sollicitation_courante = &s;
  contexte.nom_sollicitations_courant = nom_sollicitations;
  contexte.section_ecrite = section_ecrite(nom_section);
  contexte.efforts_gardes = 0;
  ouvrir_recueil_efforts(nom_sollicitations);
  // The body needs the context filled above and the collection of efforts opened just before.
  KVO_DECODER_CORPS_SOLLICITATIONS(s, erreur);
  // An effort refused for its rounding leaves the set read whole, every
  // effort weighed: the set is refused once read.
  if (fermer_recueil_efforts()) erreur = true;
  // Every effort the calculations can be handed, once the factors and the
  // frames of the whole set are known.
  if (!erreur) KVO_CONTROLER_EFFORTS_SOLLICITATIONS(nom_section, nom_sollicitations, erreur);
}

// Dispatches on keywords, accepted in any order, until FIN_ or the first error. What is mandatory
// can therefore only be checked at the end.
void KVO_DECODER_CORPS_SOLLICITATIONS(KVO_SOLLICITATIONS& s, bool& erreur) {
  VECTOR_CREER(s.m_Les_efforts_etat_limite, "Sollicitation%m_Les_efforts_etat_limite", KVO_EFFORTS_ETAT_LIMITE{});
  const bool precontrainte = KVO_EST_SECTION_PRECONTRAINTE(s.m_le_nom_section);
  bool etat_lu = false;
  bool prec_lu = false;
  std::string mot;
  while (!erreur) {
    lire_mot_cle(mot, erreur);
    if (erreur) break;
    if (same_keyword(mot, "TITR")) {
      KVO_NON_REPETITION_CHAINE(mot, s.m_le_titre, erreur);
      if (!erreur) KVO_DECODER_TITRE(s.m_le_titre, erreur);
    } else if (same_keyword(mot, "POND")) {
      lire_ponderations(s, erreur);
    } else if (same_keyword(mot, "REPE")) {
      lire_repere(s, erreur);
    } else if (same_keyword(mot, "PREC")) {
      lire_precontrainte(s, precontrainte, prec_lu, etat_lu, erreur);
      prec_lu = true;
    } else if (same_keyword(mot, "ETAT")) {
      lire_etat(s, erreur);
      etat_lu = true;
    } else if (same_keyword(mot, "FIN_")) {
      KVO_CONTROLE_MOT_FIN("FIN_SOLL");
      KVO_ASSERT_RENSEIGNE_CHAINE(s.m_le_titre, "Titre", erreur);
      KVO_ASSERT_RENSEIGNE_INTEGER(s.m_le_type_repere, "REPERE", erreur);
      // PREC is required for a prestressed section only; for any other section the word itself is
      // refused.
      if (precontrainte && !prec_lu) KVO_ERREUR_COMMANDE("Precontrainte totale/hyper non definie", erreur);
      if (!etat_lu) KVO_ERREUR_COMMANDE("Aucun etat limite defini", erreur);
      // The conversion needs the set's frame, so it runs only once the checks above have found it
      // given.
      if (!erreur) convertir_efforts(s);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

void register_loadings_blocks() {
  register_block_routine("SOLL", &decoder_bloc);
  register_edit_routine("SOLL", &editer_bloc);
}

}  // namespace kvo
