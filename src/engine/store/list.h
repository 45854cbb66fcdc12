// The keyed list of the engine store: a doubly linked list kept in ascending
// key order, with a current node where every search starts, and one pool of
// spare nodes per element type.
//
// Every collection of the store is an instance of this one body: the list of
// sections and the list of laws, the points, zones and saved states of each
// section, and the zone states of each saved state. An element type plugs in
// through ListTraits<T>, which gives its copy routine, its key comparison and
// its pool; the default-constructed record is the type's empty record.
//
// Nodes are allocated one by one and never move, so an element pointer stays
// valid while the list grows, until its node leaves the list. Removed nodes
// go back to their pool and are reused: once a pool holds enough nodes,
// adding, copying and removing elements allocate nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/channel.h"
#include "core/stop.h"
#include "engine/store/status.h"

namespace kvo {

// List status of a node that could not be obtained (hexadecimal 12EA25).
inline constexpr std::int32_t MLS_ERR_NOUVEAU_MAILLON = 1239589;

// One node: the stored element and its two neighbours.
template <class T>
struct MLS_MAILLON {
  T element{};
  MLS_MAILLON* pere = nullptr;  // previous node, null for the first node
  MLS_MAILLON* fils = nullptr;  // next node, null for the last node
  bool a_liberer = false;       // marked while a pool is released
};

// The spare nodes of one element type, shared by every list of that type.
// The pool owns every node of its type, in a list or spare; spare nodes are
// chained through their next pointer from `tete`.
template <class T>
class NodePool {
 public:
  NodePool() = default;
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;

  // Number of spare nodes.
  std::size_t nombre_libres() const {
    std::size_t n = 0;
    for (const MLS_MAILLON<T>* m = tete; m != nullptr; m = m->fils) ++n;
    return n;
  }
  // Number of nodes allocated so far and not released.
  std::size_t nombre_noeuds() const { return noeuds.size(); }

  MLS_MAILLON<T>* tete = nullptr;
  std::vector<std::unique_ptr<MLS_MAILLON<T>>> noeuds;
  // Largest number of nodes the pool may hold; lets tests exhaust it.
  std::size_t limite = std::numeric_limits<std::size_t>::max();
};

// What an element type supplies to its lists. A specialisation gives:
//   static void copier(T& cible, const T& source, std::int32_t& statut);
//     deep copy releasing what the target held; status 0 or a failure code
//   static int comparer(const T& a, const T& b);  -1, 0 or 1 by key
//   static NodePool<T>& pool();
template <class T>
struct ListTraits;

// List header, held by value where the list lives. Headers are not copied:
// lists are copied element by element with LST_COPIER.
template <class T>
struct LST_LISTE {
  LST_LISTE() = default;
  LST_LISTE(const LST_LISTE&) = delete;
  LST_LISTE& operator=(const LST_LISTE&) = delete;

  MLS_MAILLON<T>* premier = nullptr;
  MLS_MAILLON<T>* dernier = nullptr;
  MLS_MAILLON<T>* actuel = nullptr;  // the cursor; null exactly when the list is empty
  std::int32_t longueur = 0;
};

// ---------------------------------------------------------------- nodes

template <class T>
MLS_MAILLON<T>* MLS_LE_PERE_DE(const MLS_MAILLON<T>* m) {
  return m == nullptr ? nullptr : m->pere;
}

template <class T>
MLS_MAILLON<T>* MLS_LE_FILS_DE(const MLS_MAILLON<T>* m) {
  return m == nullptr ? nullptr : m->fils;
}

template <class T>
T* MLS_PT_ELT(MLS_MAILLON<T>* m) {
  return m == nullptr ? nullptr : &m->element;
}

// Copies the element into the node.
template <class T>
void MLS_INTEGRER_ELEMENT(const T& element, MLS_MAILLON<T>* m, std::int32_t& statut) {
  ListTraits<T>::copier(m->element, element, statut);
}

// Copies the node's element out.
template <class T>
void MLS_EXTRAIRE_ELEMENT(const MLS_MAILLON<T>* m, T& element, std::int32_t& statut) {
  ListTraits<T>::copier(element, m->element, statut);
}

// A node from the pool, or a new one, linked between the two given nodes;
// null when no node can be obtained. A reused node keeps its old element
// until the element copy overwrites it.
template <class T>
MLS_MAILLON<T>* MLS_NOUVEAU_MAILLON(MLS_MAILLON<T>* pere, MLS_MAILLON<T>* fils) {
  NodePool<T>& pool = ListTraits<T>::pool();
  MLS_MAILLON<T>* m = pool.tete;
  if (m != nullptr) {
    pool.tete = m->fils;
  } else {
    if (pool.noeuds.size() >= pool.limite) return nullptr;
    try {
      pool.noeuds.push_back(std::make_unique<MLS_MAILLON<T>>());
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    m = pool.noeuds.back().get();
  }
  if (pere != nullptr) pere->fils = m;
  m->pere = pere;
  m->fils = fils;
  if (fils != nullptr) fils->pere = m;
  return m;
}

// Unlinks the chain premier..dernier (premier alone without dernier) from
// its neighbours, joins the neighbours, and pushes the chain onto the pool in
// one piece; the given pointers are set null.
template <class T>
void MLS_RENDRE_MAILLONS(MLS_MAILLON<T>*& premier, MLS_MAILLON<T>** dernier = nullptr) {
  if (premier == nullptr) return;
  MLS_MAILLON<T>* fin = (dernier != nullptr && *dernier != nullptr) ? *dernier : premier;
  MLS_MAILLON<T>* avant = premier->pere;
  MLS_MAILLON<T>* apres = fin->fils;
  NodePool<T>& pool = ListTraits<T>::pool();
  fin->fils = pool.tete;
  premier->pere = nullptr;
  pool.tete = premier;
  if (avant != nullptr) avant->fils = apres;
  if (apres != nullptr) apres->pere = avant;
  premier = nullptr;
  if (dernier != nullptr) *dernier = nullptr;
}

namespace lst_detail {

// The rule of the optional list statuses: a status given receives the code;
// without one a failure stops the run.
inline void LOC_ERR_OPTION(std::int32_t code, std::int32_t* statut) {
  if (statut != nullptr) {
    *statut = code;
    return;
  }
  if (code == 0) return;
  if (code == MLS_ERR_NOUVEAU_MAILLON) {
    console().list({"Erreur fatale MLS_Nouveau_Maillon."});
    stop_without_code("Erreur fatale MLS_Nouveau_Maillon.");
  }
  console().list({"Erreur fatale LST_Copier_Elt."});
  stop_without_code("Erreur fatale LST_Copier_Elt.");
}

template <class T>
T* LOC_ELEMENT_ACTUEL(LST_LISTE<T>& l) {
  return l.actuel == nullptr ? nullptr : &l.actuel->element;
}

template <class T>
void LOC_ECHANGER(LST_LISTE<T>& a, LST_LISTE<T>& b) {
  std::swap(a.premier, b.premier);
  std::swap(a.dernier, b.dernier);
  std::swap(a.actuel, b.actuel);
  std::swap(a.longueur, b.longueur);
}

// Takes a node before or after the current node and copies the element into
// it; the new node becomes current. A failed copy gives the node back: the
// list is left as it was.
template <class T>
T* LOC_INSERER(LST_LISTE<T>& l, const T& element, bool avant, std::int32_t* statut) {
  MLS_MAILLON<T>* pere = nullptr;
  MLS_MAILLON<T>* fils = nullptr;
  if (l.actuel != nullptr) {
    pere = avant ? l.actuel->pere : l.actuel;
    fils = avant ? l.actuel : l.actuel->fils;
  }
  MLS_MAILLON<T>* m = MLS_NOUVEAU_MAILLON(pere, fils);
  if (m == nullptr) {
    LOC_ERR_OPTION(MLS_ERR_NOUVEAU_MAILLON, statut);
    return nullptr;
  }
  std::int32_t code = 0;
  MLS_INTEGRER_ELEMENT(element, m, code);
  if (code != 0) {
    MLS_RENDRE_MAILLONS(m);
    LOC_ERR_OPTION(code, statut);
    return nullptr;
  }
  if (pere == nullptr) l.premier = m;
  if (fils == nullptr) l.dernier = m;
  l.actuel = m;
  ++l.longueur;
  LOC_ERR_OPTION(0, statut);
  return &m->element;
}

// Moves the cursor one node towards the next (suivant) or previous node;
// the end flag tells that there was no such node.
template <class T>
T* LOC_BOUGER_CURSEUR(LST_LISTE<T>& l, bool* fin, bool suivant) {
  bool au_bout = true;
  if (l.actuel != nullptr) {
    MLS_MAILLON<T>* voisin = suivant ? l.actuel->fils : l.actuel->pere;
    if (voisin != nullptr) {
      l.actuel = voisin;
      au_bout = false;
    }
  }
  if (fin != nullptr) *fin = au_bout;
  return LOC_ELEMENT_ACTUEL(l);
}

}  // namespace lst_detail

// ---------------------------------------------------------------- lists

template <class T>
std::int32_t LST_LONGUEUR(const LST_LISTE<T>& l) {
  return l.longueur;
}

// The current element (null when there is none); `vide` tells an empty list.
template <class T>
T* LST_ACTUEL(LST_LISTE<T>& l, bool* vide = nullptr) {
  if (vide != nullptr) *vide = l.premier == nullptr;
  return lst_detail::LOC_ELEMENT_ACTUEL(l);
}

// Makes the first node current and gives its element.
template <class T>
T* LST_PREMIER(LST_LISTE<T>& l, bool* vide = nullptr) {
  l.actuel = l.premier;
  return LST_ACTUEL(l, vide);
}

// Makes the last node current and gives its element.
template <class T>
T* LST_DERNIER(LST_LISTE<T>& l, bool* vide = nullptr) {
  l.actuel = l.dernier;
  return LST_ACTUEL(l, vide);
}

// Moves to the next node. At the last node the end flag is set and the last
// element is given again: a walk stops on the end flag.
template <class T>
T* LST_SUIVANT(LST_LISTE<T>& l, bool* fin = nullptr) {
  return lst_detail::LOC_BOUGER_CURSEUR(l, fin, true);
}

// Moves to the previous node, as LST_SUIVANT the other way.
template <class T>
T* LST_PRECEDENT(LST_LISTE<T>& l, bool* fin = nullptr) {
  return lst_detail::LOC_BOUGER_CURSEUR(l, fin, false);
}

// ---------------------------------------------------------------- walks

// A walk over a list's elements in key order that leaves the list's cursor
// alone, so that walks may nest, a walk may search the list it walks, and a
// const list may be walked. The element under the walk must stay in the list
// until the walk moves past it.
template <class Node, class Element>
class ListIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = std::remove_const_t<Element>;
  using difference_type = std::ptrdiff_t;
  using pointer = Element*;
  using reference = Element&;

  ListIterator() = default;
  explicit ListIterator(Node* node) : node_(node) {}

  Element& operator*() const { return node_->element; }
  Element* operator->() const { return &node_->element; }
  ListIterator& operator++() {
    node_ = node_->fils;
    return *this;
  }
  ListIterator operator++(int) {
    ListIterator before = *this;
    node_ = node_->fils;
    return before;
  }
  bool operator==(const ListIterator&) const = default;

 private:
  Node* node_ = nullptr;
};

// The elements of a list, first to last, for a range-for.
template <class Node, class Element>
class ListRange {
 public:
  explicit ListRange(Node* first) : first_(first) {}
  ListIterator<Node, Element> begin() const { return ListIterator<Node, Element>(first_); }
  ListIterator<Node, Element> end() const { return ListIterator<Node, Element>(); }

 private:
  Node* first_;
};

template <class T>
ListRange<MLS_MAILLON<T>, T> elements(LST_LISTE<T>& l) {
  return ListRange<MLS_MAILLON<T>, T>(l.premier);
}

template <class T>
ListRange<const MLS_MAILLON<T>, const T> elements(const LST_LISTE<T>& l) {
  return ListRange<const MLS_MAILLON<T>, const T>(l.premier);
}

// Removes the current node (its element is not finalised). The next node
// becomes current, or the previous one when the last node is removed.
template <class T>
void LST_SUPPRIMER_MAILLON(LST_LISTE<T>& l, bool* vide = nullptr) {
  const bool rien = l.actuel == nullptr;
  if (vide != nullptr) *vide = rien;
  if (rien) return;
  MLS_MAILLON<T>* m = l.actuel;
  MLS_MAILLON<T>* pere = m->pere;
  MLS_MAILLON<T>* fils = m->fils;
  if (pere == nullptr) l.premier = fils;
  if (fils == nullptr) {
    l.dernier = pere;
    l.actuel = pere;
  } else {
    l.actuel = fils;
  }
  MLS_RENDRE_MAILLONS(m);
  --l.longueur;
}

// Gives every node back to the pool in one piece (elements not finalised).
template <class T>
void LST_VIDER(LST_LISTE<T>& l) {
  if (l.premier != nullptr) MLS_RENDRE_MAILLONS(l.premier, &l.dernier);
  l.premier = nullptr;
  l.dernier = nullptr;
  l.actuel = nullptr;
  l.longueur = 0;
}

// Makes the target a copy of the source, in source order, with the cursor on
// the last element. On a failure the target keeps what it held.
template <class T>
void LST_COPIER(LST_LISTE<T>& cible, const LST_LISTE<T>& source, std::int32_t* statut = nullptr) {
  LST_LISTE<T> copie;
  std::int32_t code = 0;
  for (const MLS_MAILLON<T>* m = source.premier; m != nullptr && code == 0; m = m->fils) {
    lst_detail::LOC_INSERER(copie, m->element, false, &code);
  }
  if (code != 0) {
    LST_VIDER(copie);
  } else {
    LST_VIDER(cible);
    lst_detail::LOC_ECHANGER(cible, copie);
  }
  lst_detail::LOC_ERR_OPTION(code, statut);
}

// Moves the part of the list from the current node to the last into the
// target, which is emptied first; the node before the old current node
// becomes last and current. The nodes are moved, not copied.
template <class T>
void LST_COUPER(LST_LISTE<T>& l, LST_LISTE<T>& cible, std::int32_t* statut = nullptr) {
  LST_VIDER(cible);
  if (&l != &cible && l.actuel != nullptr) {
    std::int32_t nombre = 0;
    for (const MLS_MAILLON<T>* m = l.actuel; m != nullptr; m = m->fils) ++nombre;
    MLS_MAILLON<T>* debut = l.actuel;
    MLS_MAILLON<T>* pere = debut->pere;
    cible.premier = debut;
    cible.dernier = l.dernier;
    cible.actuel = l.dernier;
    cible.longueur = nombre;
    debut->pere = nullptr;
    if (pere != nullptr) {
      pere->fils = nullptr;
      l.dernier = pere;
      l.actuel = pere;
    } else {
      l.premier = nullptr;
      l.dernier = nullptr;
      l.actuel = nullptr;
    }
    l.longueur -= nombre;
  }
  lst_detail::LOC_ERR_OPTION(0, statut);
}

// Inserts a copy before the current node.
template <class T>
T* LST_INSERER_AVANT(LST_LISTE<T>& l, const T& element, std::int32_t* statut = nullptr) {
  return lst_detail::LOC_INSERER(l, element, true, statut);
}

// Inserts a copy after the current node.
template <class T>
T* LST_INSERER_APRES(LST_LISTE<T>& l, const T& element, std::int32_t* statut = nullptr) {
  return lst_detail::LOC_INSERER(l, element, false, statut);
}

// Inserts a copy before the first node.
template <class T>
T* LST_INSERER_EN_TETE(LST_LISTE<T>& l, const T& element, std::int32_t* statut = nullptr) {
  l.actuel = l.premier;
  return lst_detail::LOC_INSERER(l, element, true, statut);
}

// Appends a copy after the last node.
template <class T>
T* LST_ALLONGER(LST_LISTE<T>& l, const T& element, std::int32_t* statut = nullptr) {
  l.actuel = l.dernier;
  return lst_detail::LOC_INSERER(l, element, false, statut);
}

// Keyed search from the current node. Gives the found element (null when
// absent); the cursor stays on the element found or on the boundary where
// the key belongs: after a final -1 right after the cursor, after a final 1
// right before it.
template <class T>
T* LST_CHERCHER_ELT(LST_LISTE<T>& l, const T& cle, bool& trouve, int* comparaison = nullptr) {
  int resultat = -1;
  if (l.actuel != nullptr) {
    resultat = ListTraits<T>::comparer(l.actuel->element, cle);
    if (resultat > 0) {
      while (l.actuel != l.premier) {
        l.actuel = l.actuel->pere;
        resultat = ListTraits<T>::comparer(l.actuel->element, cle);
        if (resultat <= 0) break;
      }
    } else if (resultat < 0) {
      while (l.actuel != l.dernier) {
        l.actuel = l.actuel->fils;
        resultat = ListTraits<T>::comparer(l.actuel->element, cle);
        if (resultat >= 0) break;
      }
    }
  }
  resultat = resultat < 0 ? -1 : (resultat > 0 ? 1 : 0);
  trouve = resultat == 0;
  if (comparaison != nullptr) *comparaison = resultat;
  return trouve ? &l.actuel->element : nullptr;
}

// Keyed insertion of a copy. When the key is present nothing is inserted, the
// found flag is set and the stored element is given with status 0.
template <class T>
T* LST_INSERER_ELT(LST_LISTE<T>& l, const T& element, bool& trouve, std::int32_t* statut = nullptr) {
  int comparaison = -1;
  T* present = LST_CHERCHER_ELT(l, element, trouve, &comparaison);
  if (trouve) {
    lst_detail::LOC_ERR_OPTION(0, statut);
    return present;
  }
  return lst_detail::LOC_INSERER(l, element, comparaison > 0, statut);
}

// Copies the current element into the caller's record.
template <class T>
void LST_EXTRAIRE_ELEMENT(LST_LISTE<T>& l, T& element, bool* vide = nullptr, std::int32_t* statut = nullptr) {
  if (vide != nullptr) *vide = l.premier == nullptr;
  if (l.actuel == nullptr) return;
  std::int32_t code = 0;
  MLS_EXTRAIRE_ELEMENT(l.actuel, element, code);
  lst_detail::LOC_ERR_OPTION(code, statut);
}

// Copies the caller's record into the current node, replacing its element.
template <class T>
void LST_INTEGRER_ELEMENT(LST_LISTE<T>& l, const T& element, bool* vide = nullptr, std::int32_t* statut = nullptr) {
  if (vide != nullptr) *vide = l.premier == nullptr;
  if (l.actuel == nullptr) return;
  std::int32_t code = 0;
  MLS_INTEGRER_ELEMENT(element, l.actuel, code);
  lst_detail::LOC_ERR_OPTION(code, statut);
}

// Releases the spare nodes of the element type; with an element given, each
// node's element is first overwritten with it (the empty record finalises
// what the node still held). A failed copy ends the release.
template <class T>
void LST_QUITTER(const T* element = nullptr, std::int32_t* statut = nullptr) {
  NodePool<T>& pool = ListTraits<T>::pool();
  std::int32_t code = 0;
  while (pool.tete != nullptr) {
    MLS_MAILLON<T>* m = pool.tete;
    if (element != nullptr) {
      ListTraits<T>::copier(m->element, *element, code);
      if (code != 0) break;
    }
    pool.tete = m->fils;
    m->a_liberer = true;
  }
  std::erase_if(pool.noeuds, [](const std::unique_ptr<MLS_MAILLON<T>>& n) { return n->a_liberer; });
  lst_detail::LOC_ERR_OPTION(code, statut);
}

// ---------------------------------------------------------------- typed routines

// The common pattern of the typed add, find and delete routines of the
// store's lists, which turn list outcomes into engine statuses.
namespace lst_detail {

// What an add does when the key is present.
enum class Doublon { REFUSER, REMPLACER, REMPLACER_AVEC_STATUT };

template <class T>
T* LOC_AJOUTER(LST_LISTE<T>& l, const T& element, Doublon doublon, std::int32_t code_existe,
               std::int32_t numero, std::string_view nom, SC2_STATUT& statut) {
  statut = {};
  bool trouve = false;
  std::int32_t code = 0;
  T* stocke = LST_INSERER_ELT(l, element, trouve, &code);
  if (code == 0 && trouve) {
    if (doublon == Doublon::REFUSER) {
      statut = {code_existe, numero};
      ERR_TRAITER(nom, statut);
      return nullptr;
    }
    LST_INTEGRER_ELEMENT(l, element, nullptr, doublon == Doublon::REMPLACER_AVEC_STATUT ? &code : nullptr);
  }
  if (code != 0) {
    statut = {code == MLS_ERR_NOUVEAU_MAILLON ? ERR_ALLOC : code, 0};
    ERR_TRAITER(nom, statut);
    return nullptr;
  }
  return stocke;
}

template <class T>
T* LOC_CHERCHER(LST_LISTE<T>& l, const T& cle, std::int32_t code_absent, std::int32_t numero,
                std::string_view nom, SC2_STATUT& statut) {
  bool trouve = false;
  T* element = LST_CHERCHER_ELT(l, cle, trouve);
  if (trouve) {
    statut = {};
    return element;
  }
  statut = {code_absent, numero};
  ERR_TRAITER(nom, statut);
  return nullptr;
}

// Finds the element, finalises it when its type owns something, and removes
// its node; a missing key is reported under both names.
template <class T>
void LOC_SUPPRIMER(LST_LISTE<T>& l, const T& cle, std::int32_t code_absent, std::int32_t numero,
                   std::string_view nom_chercher, std::string_view nom_supprimer, bool finaliser,
                   SC2_STATUT& statut) {
  if (LOC_CHERCHER(l, cle, code_absent, numero, nom_chercher, statut) == nullptr) {
    ERR_TRAITER(nom_supprimer, statut);
    return;
  }
  if (finaliser) LST_INTEGRER_ELEMENT(l, T{});
  LST_SUPPRIMER_MAILLON(l);
}

}  // namespace lst_detail

}  // namespace kvo
