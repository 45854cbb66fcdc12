// The efforts handed to the calculations: the raw efforts of one type of a
// limit-state entry, the factored efforts of one kind, and the G+Q and G+P
// combinations of an entry, each list with the routine that counts it.
//
// Every list is new and owned by the caller (element 0 is the first effort);
// the tension lists are its own copies, so nothing done to it reaches the
// set of loadings. Each effort carries its terms (TermesEffort): the raw
// efforts it is made of, by their number in the set, each with its factor,
// in the order added. A list and its count walk the same enumeration, so the
// count is always the list's length. The phase number defaults to 1, the
// single phase of an entry that is not phased. An inconsistent request stops
// the run as a broken invariant.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/effort_records.h"

namespace kvo {

// The number of efforts of entry i (from 1) of the set whose type equals the
// label (blank-padded comparison: "G" selects neither "GP" nor "GQ") and
// whose phase is the one given.
std::int32_t KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS(
    std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i,
    std::string_view type, std::optional<std::int32_t> phase = std::nullopt);
// Copies of those efforts in the entry's order: title, section, type, N, My,
// Mz, terms and tensions kept; frame "N_R", no phase, summary fields not given.
std::vector<KVO_EFFORT> KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS(
    std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i,
    std::string_view type, std::optional<std::int32_t> phase = std::nullopt);

// The efforts of one kind ("G", "Q" or "P") of entry i, each in its
// unfavourable version ("_max") then its favourable one ("_min"), or once
// without suffix when the two factors are equal or the entry is POND; N, My,
// Mz and the cable tensions are multiplied by the factor (MN, MN.m, MPa).
std::vector<KVO_EFFORT> KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(
    std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i,
    std::string_view type, std::optional<std::int32_t> phase = std::nullopt);
std::int32_t KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(
    std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i,
    std::string_view type, std::optional<std::int32_t> phase = std::nullopt);

// The G+Q efforts of entry i, of type "GQ": first the GQ efforts given, then
// each G effort in each version with each Q effort in each version (the G
// effort alone when there is no Q effort). Neither G nor GQ stops the run.
std::vector<KVO_EFFORT> KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ(
    std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i,
    std::optional<std::int32_t> phase = std::nullopt);
// The same G+Q efforts handed one by one to the visitor, in the same order,
// each built when it is reached: an entry of many G and Q efforts (a set
// given with A_PO) is never held whole. The visitor may change the effort.
void pour_chaque_effort_gq(std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i,
                           std::optional<std::int32_t> phase, const std::function<void(KVO_EFFORT&)>& visiter);
std::int32_t KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ(
    std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i,
    std::optional<std::int32_t> phase = std::nullopt);

// The G+P efforts of entry i: first the GP efforts given, then each G effort
// in each version with each P effort in each version (type "GP"), or each P
// effort alone (type "P") or each G effort alone (type "G"); each carries
// the tensions of its P effort times the P factor. No effort of the three
// kinds, or GP efforts beside G or P efforts, stops the run.
std::vector<KVO_EFFORT> KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP(
    std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i,
    std::optional<std::int32_t> phase = std::nullopt);
std::int32_t KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP(
    std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i,
    std::optional<std::int32_t> phase = std::nullopt);

// Checks every effort of the set that the calculations can be handed: each
// effort as stored, each factored effort of G, Q and P in each version, and
// each G+Q and G+P combination of one phase. The first whose N, My or Mz is
// not admitted (effort_bounds.h) is a command error naming it, its set,
// entry and phase.
void KVO_CONTROLER_EFFORTS_SOLLICITATIONS(std::string_view nom_section, std::string_view nom_sollicitations,
                                          bool& erreur);

// The factor versions of a kind in entry i: factor 1 unfavourable, factor 2
// favourable (both 1.0 in a POND entry), their number (1 when the two are
// equal) and the title suffix of each ("_max" and "_min", blank when one).
struct VersionsPonderation {
  std::array<double, 2> ponderation{1.0, 1.0};
  std::int32_t nombre = 1;
  std::array<std::string, 2> suffixe{"    ", "    "};
};
VersionsPonderation versions_ponderation(std::string_view nom_section,
                                         std::string_view nom_sollicitations, std::int32_t i,
                                         std::string_view label_etat_limite,
                                         std::string_view label_situation, std::string_view type);

// The end of every factored or combined title: " - ", the limit-state label,
// "-", the situation label, both without trailing blanks.
std::string queue_titre(std::string_view label_etat_limite, std::string_view label_situation);

}  // namespace kvo
