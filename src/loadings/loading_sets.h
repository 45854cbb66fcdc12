// Sets of loadings: the SOLL block (head and body), the collection that
// keeps every set of the run, and the queries that find a set by its section
// name and set name (texts of 32 characters).
//
// A set is appended to the collection once its head is read, filled in place
// by its body, and read-only afterwards. A query on a set that does not
// exist stops the run as a broken invariant, unless a line says otherwise.
//
// The folder loadings holds the SOLL block (title, load frame REPE, prestress
// kind PREC, load factors POND, limit-state entries ETAT with their phases
// PHAS, efforts EFFO, cable tensions TENS and copies MEME), the queries of a
// set, its entries, phases and load factors (load_factors.h), the change of
// frame of efforts, the tension accessors, the efforts handed to the
// calculations (combinations.h: raw efforts of an entry, factored efforts of
// one kind, G+Q and G+P combinations), the bound of their values
// (effort_bounds.h) and the listing of the sets (listing.h, EDIT SOLL).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/effort_records.h"

namespace kvo {

// The SOLL block from the term after SOLL to FIN_SOLL.
void KVO_DECODER_SOLLICITATIONS(bool& erreur);
// The body of the block into the set, already in the collection.
void KVO_DECODER_CORPS_SOLLICITATIONS(KVO_SOLLICITATIONS& sollicitations, bool& erreur);

// Whether a set of the section and name exists; no message.
bool KVO_EXISTE_SOLLICITATIONS(std::string_view nom_section, std::string_view nom_sollicitations);
// The stored set itself, null when none; no message.
KVO_SOLLICITATIONS* KVO_GET_PT_SOLLICITATIONS(std::string_view nom_section, std::string_view nom_sollicitations);
// The stored set itself; none stops the run with the message.
KVO_SOLLICITATIONS& sollicitations_existantes(std::string_view nom_section, std::string_view nom_sollicitations,
                                              std::string_view message);

// PREC TOTA (true) or HYPE (false).
bool KVO_EST_PRECONTRAINTE_ISO_INCLUSE(std::string_view nom_section, std::string_view nom_sollicitations);
// The origin (m) and rotation (radians) of the set's load frame; a BRUT frame
// is that of the zones active in the engine now (nothing is activated).
void KVO_GET_REPERE_CHARGEMENT_SOLLICITATIONS(std::string_view nom_section, std::string_view nom_sollicitations,
                                              double& y, double& z, double& angle);
// The number of limit-state entries of the set.
std::int32_t KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS(std::string_view nom_section,
                                                     std::string_view nom_sollicitations);
// The situation and limit-state labels (32 characters) of entry i (from 1)
// and, when asked, its number of construction phases.
void KVO_GET_SITUATION_SOLLICITATIONS(std::string_view nom_section, std::string_view nom_sollicitations,
                                      std::int32_t i, std::string& label_situation, std::string& label_etat_limite,
                                      std::int32_t* nombre_phases = nullptr);

// The entry i (from 1) of the set itself; an index outside the entries stops
// the run in the container.
KVO_EFFORTS_ETAT_LIMITE& entree_sollicitations(KVO_SOLLICITATIONS& sollicitations, std::int32_t i);

// Puts the SOLL routine into the block table and the EDIT SOLL listing
// among the EDIT objects.
void register_loadings_blocks();

}  // namespace kvo
