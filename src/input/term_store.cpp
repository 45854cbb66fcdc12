/*
 * Holds terms in ring queues laid out in shared pools and moves them in and out through the
 * reader's current term, the AND_VAR_ fields. A control record carries the ring state of one
 * structure, while the layout tables give where its slots and characters start, so
 * AND_INITIALISER_GERFIL and then AND_INITIALISER_STRUCTURE must run before terms are stored.
 * AND_ECRITURE checks for room before AND_ENFILER stores, AND_LECTURE removes at either end, and
 * AND_CONSULTER looks without removing. Class 0 queues nothing itself: its reads call
 * AND_LECTURE_UNITE, which records units in PREFILE, and a requested re-read is served from there.
 * An empty or full structure is reported through the type of the current term, not through a
 * return value.
 */
#include "input/term_store.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "core/command_errors.h"
#include "core/format.h"
#include "core/stop.h"
#include "input/term_text.h"

namespace kvo {

namespace {

TermStore& ST() { return reader().store; }

// Class and number index the tables directly, so the functions taking (c, n) make this test before
// they touch a table.
bool valide(int c, int n) { return c >= 0 && c <= 3 && n >= 1 && n <= 10; }

ControleFile& controle_file(int c, int n) { return ST().AND_CONTROLE_FILES[n - 1][c]; }

// Ranks run from 1 to the capacity and wrap to 1: with a capacity of 500, rank 500 is followed by
// 1.
int rang_suivant_file(int slot, int capacite) { return slot + 1 > capacite ? 1 : slot + 1; }

// The current term becomes the end term of (c, n).
void terme_fin(int c, int n) {
  ReaderState& r = reader();
  r.AND_VAR_TYPE = TYPE_FIN_FILE;
  // The code names the structure that ran out: class 3, number 2 gives 302. The source has class
  // 0, so its code is the number alone.
  r.AND_VAR_ENTIER = 100 * c + n;
  fixer_message(" ERREUR DANS ANADON : TERME = TYPE_FIN_FILE");
  fixer_texte_terme(texte_message());
}

// Copies the text of a pool slot into the current term.
void copier_texte(int pool_slot, int debut_chaine, int capacite_car) {
  ReaderState& r = reader();
  const auto& t = ST().AND_FILES_TYPES[static_cast<std::size_t>(pool_slot)];
  int lg = std::clamp(t[2], 0, AND_LG_CHAINE);
  const int offset = t[1];
  // A text that would run past the character area of its structure is shortened, to nothing if
  // need be, so the read never reaches the next structure's characters.
  if (offset < 0 || offset + lg > capacite_car) lg = std::max(0, std::min(lg, capacite_car - offset));
  r.AND_VAR_LONGUEUR = lg;
  if (lg > 0)
    ST().AND_FILES_CHAINES.read(static_cast<std::size_t>(debut_chaine + offset), r.AND_VAR_CHAINE.data(),
                                static_cast<std::size_t>(lg));
}

// Loads the value of a pool slot into the current term by its stored type.
void charger_valeur(int type, int pool_slot) {
  ReaderState& r = reader();
  const auto k = static_cast<std::size_t>(pool_slot);
  // Both real types share the pool of doubles, so the stored type decides which field is filled. A
  // name has no value; the types left over carry an integer.
  if (type == TYPE_REEL) {
    r.AND_VAR_REEL = vers_reel(ST().AND_FILES_REELS[k]);
    r.AND_VAR_REEL_ECRIT = ST().AND_FILES_REELS_ECRITS[k];
  } else if (type == TYPE_REEL_D) {
    r.AND_VAR_REEL_D = ST().AND_FILES_REELS[k];
    r.AND_VAR_REEL_ECRIT = ST().AND_FILES_REELS_ECRITS[k];
  } else if (type != TYPE_NOM) {
    r.AND_VAR_ENTIER = ST().AND_FILES_ENTIERS[k];
  }
}

// Runs before a stored term is loaded, because charger_valeur fills only the fields of its type
// and the others would keep the values of the previous term. NaN in AND_VAR_REEL_ECRIT means that
// no written value is known.
void zero_valeurs() {
  ReaderState& r = reader();
  r.AND_VAR_ENTIER = 0;
  r.AND_VAR_REEL = 0.0f;
  r.AND_VAR_REEL_D = 0.0;
  r.AND_VAR_REEL_ECRIT = std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

// Sizes are set first, then each region is placed right after the one before it, so changing a
// size moves the regions that follow. Terms stored under other starts would no longer be found.
void AND_INITIALISER_GERFIL() {
  TermStore& t = ST();
  for (int n = 0; n < 10; ++n)
    for (int c = 0; c < 4; ++c) {
      // Structures given no size below, such as LISTE 4 to 10, stay at capacity 0, so a write to
      // them takes the overflow path.
      t.AND_LG_FILES[n][c] = 0;
      t.AND_LG_FILES_CHAINES[n][c] = 0;
    }
  t.AND_LG_FILES[0][CLASSE_LISTE] = 100000;
  t.AND_LG_FILES[1][CLASSE_LISTE] = 2009;
  t.AND_LG_FILES[2][CLASSE_LISTE] = 100;
  t.AND_LG_FILES[0][CLASSE_FILE] = 50000;
  t.AND_LG_FILES[0][CLASSE_PREFILE] = 5000;
  for (int n = 2; n <= 10; ++n) {
    t.AND_LG_FILES[n - 1][CLASSE_FILE] = 500;
    t.AND_LG_FILES[n - 1][CLASSE_PREFILE] = 500;
  }
  // Four characters are reserved per slot, shared by all terms of the structure: FILE 2 has 500
  // slots and 2000 characters, so long texts can fill it before its slots run out.
  for (int n = 0; n < 10; ++n)
    for (int c = 1; c < 4; ++c) t.AND_LG_FILES_CHAINES[n][c] = 4 * t.AND_LG_FILES[n][c];

  // Regions in pool order.
  int slot = 1;
  int car = 1;
  // Slots and characters advance together but by their own sizes: PREFILE 1 starts 50000 slots and
  // 200000 characters after FILE 1.
  auto placer = [&](int c, int n) {
    t.AND_DEBUTS_FILES[n - 1][c] = slot;
    t.AND_DEBUTS_CHAINES[n - 1][c] = car;
    slot += t.AND_LG_FILES[n - 1][c];
    car += t.AND_LG_FILES_CHAINES[n - 1][c];
  };
  placer(CLASSE_LISTE, LISTE_SORTIE);
  placer(CLASSE_LISTE, LISTE_OPERANDE);
  placer(CLASSE_LISTE, LISTE_VARIABLE);
  placer(CLASSE_FILE, 1);
  placer(CLASSE_PREFILE, 1);
  for (int n = 2; n <= 10; ++n) {
    placer(CLASSE_FILE, n);
    placer(CLASSE_PREFILE, n);
  }

  t.AND_NOMS_FILES[0][CLASSE_LISTE] = "SORTIE  ";
  t.AND_NOMS_FILES[1][CLASSE_LISTE] = "VARIABLE";
  t.AND_NOMS_FILES[2][CLASSE_LISTE] = "OPERANDE";
  t.AND_NOMS_FILES[0][CLASSE_FILE] = "SORTIE  ";
  t.AND_NOMS_FILES[0][CLASSE_PREFILE] = "SORTIE  ";
  for (int n = 2; n <= 10; ++n) {
    const std::string nom = fmt::edit_i(n, 6) + "  ";
    t.AND_NOMS_FILES[n - 1][CLASSE_FILE] = nom;
    t.AND_NOMS_FILES[n - 1][CLASSE_PREFILE] = nom;
  }
  t.AND_NOMS_CLASSES[CLASSE_LISTE] = "LISTE   ";
  t.AND_NOMS_CLASSES[CLASSE_PREFILE] = "PREFILE ";
  t.AND_NOMS_CLASSES[CLASSE_FILE] = "FILE    ";
}

// Head and tail start on the same rank. The head stands one rank before the first term, so the
// first write goes to rank 2 and rank 1 is used only after a wrap. A relecture of 1 means no
// re-read is pending, 2 that one is.
void AND_INITIALISER_FILE(ControleFile& controle, int capacite, int capacite_car) {
  controle.tete = 1;
  controle.queue = 1;
  controle.capacite = capacite;
  controle.nombre = 0;
  controle.curseur = -1;
  controle.capacite_car = capacite_car;
  controle.car_utilises = 0;
  controle.relecture = 1;
}

// Makes no check of room: a call on a full ring would overwrite its oldest term, so AND_ECRITURE
// tests the count and the characters first.
void AND_ENFILER(ControleFile& k, int debut_file, int debut_chaine) {
  ReaderState& r = reader();
  TermStore& t = ST();
  // Storing or removing a term drops the consult cursor, so a consultation has to be positioned
  // again afterwards.
  k.curseur = -1;
  k.queue = rang_suivant_file(k.queue, k.capacite);
  const auto slot = static_cast<std::size_t>(debut_file + k.queue - 1);
  const int u = k.car_utilises;
  const int lg = std::clamp(r.AND_VAR_LONGUEUR, 0, AND_LG_CHAINE);
  // The text position is kept relative to the structure's area and is one past u, because the
  // character at u is the separating blank. With 12 characters used, a 3-character text is
  // recorded at 13 and the area is then filled up to 16.
  t.AND_FILES_TYPES[slot] = {r.AND_VAR_TYPE, u + 1, lg};
  if (r.AND_VAR_TYPE == TYPE_REEL) {
    t.AND_FILES_REELS[slot] = static_cast<double>(r.AND_VAR_REEL);
    t.AND_FILES_REELS_ECRITS[slot] = r.AND_VAR_REEL_ECRIT;
  } else if (r.AND_VAR_TYPE == TYPE_REEL_D) {
    t.AND_FILES_REELS[slot] = r.AND_VAR_REEL_D;
    t.AND_FILES_REELS_ECRITS[slot] = r.AND_VAR_REEL_ECRIT;
  } else if (r.AND_VAR_TYPE != TYPE_NOM) {
    t.AND_FILES_ENTIERS[slot] = r.AND_VAR_ENTIER;
  }
  if (lg > 0) {
    const auto zone = static_cast<std::size_t>(debut_chaine + u);
    t.AND_FILES_CHAINES.set(zone, ' ');
    t.AND_FILES_CHAINES.write(zone + 1, r.AND_VAR_CHAINE.data(), static_cast<std::size_t>(lg));
    k.car_utilises = u + lg + 1;
  }
  ++k.nombre;
}

// The number of slots released, d, is worked out by case: one for a plain term, none while a
// repetition or series still has terms to give, more when it ends.
void AND_DEFILER_TETE(ControleFile& k, int debut_file, int debut_chaine) {
  ReaderState& r = reader();
  TermStore& t = ST();
  if (k.nombre <= 0) {
    r.AND_VAR_TYPE = TYPE_FIN_FILE;
    return;
  }
  k.curseur = -1;
  const int a = rang_suivant_file(k.tete, k.capacite);
  const int pa = debut_file + a - 1;
  zero_valeurs();
  r.AND_VAR_TYPE = t.AND_FILES_TYPES[static_cast<std::size_t>(pa)][0];
  r.AND_VAR_LONGUEUR = t.AND_FILES_TYPES[static_cast<std::size_t>(pa)][2];
  int d = 1;
  int slot_texte = pa;
  // A repetition takes two slots, the count and then the term to repeat. If the second has not
  // been stored, the count term is delivered as it stands.
  if (r.AND_VAR_TYPE == TYPE_REPETITION && k.nombre >= 2) {
    int& e = t.AND_FILES_ENTIERS[static_cast<std::size_t>(pa)];
    t.PTEURS[0] = rang_suivant_file(a, k.capacite);
    t.PTFILS[0] = debut_file + t.PTEURS[0] - 1;
    const int pv = t.PTFILS[0];
    r.AND_VAR_TYPE = t.AND_FILES_TYPES[static_cast<std::size_t>(pv)][0];
    r.AND_VAR_LONGUEUR = t.AND_FILES_TYPES[static_cast<std::size_t>(pv)][2];
    charger_valeur(r.AND_VAR_TYPE, pv);
    slot_texte = pv;
    // A count that is not above 1 delivers its term once more and ends.
    const int reste = std::max(e - 1, 0);
    e = reste;
    // A count of 3 delivers the term and becomes 2 with nothing released; the next read releases
    // only the count slot, leaving the term to be read a third time as a plain one. A count of 1
    // releases both slots at once.
    d = reste == 0 ? 2 : (reste == 1 ? 1 : 0);
  } else if (r.AND_VAR_TYPE == TYPE_SERIE && k.nombre >= 3) {
    const int e = t.AND_FILES_ENTIERS[static_cast<std::size_t>(pa)];
    t.PTEURS[0] = a;
    t.PTFILS[0] = pa;
    t.PTEURS[1] = rang_suivant_file(a, k.capacite);
    t.PTFILS[1] = debut_file + t.PTEURS[1] - 1;
    t.PTEURS[2] = rang_suivant_file(t.PTEURS[1], k.capacite);
    t.PTFILS[2] = debut_file + t.PTEURS[2] - 1;
    const auto pv = static_cast<std::size_t>(t.PTFILS[1]);
    const auto ps = static_cast<std::size_t>(t.PTFILS[2]);
    // Values of a series are computed, so they are delivered without text, and the reals without a
    // written value.
    r.AND_VAR_LONGUEUR = 0;
    r.AND_VAR_TYPE = t.AND_FILES_TYPES[pv][0];
    if (r.AND_VAR_TYPE == TYPE_ENTIER) {
      r.AND_VAR_ENTIER = t.AND_FILES_ENTIERS[pv];
      // Integer steps wrap on the value after the last, which is never
      // delivered: the generators keep every delivered value in range.
      const std::int64_t suivant = static_cast<std::int64_t>(t.AND_FILES_ENTIERS[pv]) + t.AND_FILES_ENTIERS[ps];
      t.AND_FILES_ENTIERS[pv] = static_cast<std::int32_t>(static_cast<std::uint32_t>(suivant));
    } else if (r.AND_VAR_TYPE == TYPE_REEL) {
      r.AND_VAR_REEL = vers_reel(t.AND_FILES_REELS[pv]);
      r.AND_VAR_REEL_ECRIT = std::numeric_limits<double>::quiet_NaN();
      t.AND_FILES_REELS[pv] = t.AND_FILES_REELS[pv] + t.AND_FILES_REELS[ps];
    } else if (r.AND_VAR_TYPE == TYPE_REEL_D) {
      r.AND_VAR_REEL_D = t.AND_FILES_REELS[pv];
      r.AND_VAR_REEL_ECRIT = std::numeric_limits<double>::quiet_NaN();
      t.AND_FILES_REELS[pv] = t.AND_FILES_REELS[pv] + t.AND_FILES_REELS[ps];
    }
    // The count is tested after the delivery, so a series gives at least one term, then releases
    // its three slots together.
    if (e <= 0) {
      d = 3;
    } else {
      t.AND_FILES_ENTIERS[static_cast<std::size_t>(pa)] = e - 1;
      d = 0;
    }
  } else {
    charger_valeur(r.AND_VAR_TYPE, pa);
  }
  if (r.AND_VAR_LONGUEUR > 0) copier_texte(slot_texte, debut_chaine, k.capacite_car);
  if (d > 0) {
    k.tete += d;
    while (k.tete > k.capacite) k.tete -= k.capacite;
    k.nombre -= d;
    // Reads at the head do not give characters back one by one; the area starts again from its
    // beginning only once the last term has gone.
    if (k.nombre <= 0) {
      k.nombre = 0;
      k.car_utilises = 0;
    }
  }
}

// Takes the last slot as stored: a repetition or series is not expanded from this end, and its
// parts come out one at a time.
void AND_DEFILER_QUEUE(ControleFile& k, int debut_file, int debut_chaine) {
  ReaderState& r = reader();
  TermStore& t = ST();
  k.curseur = -1;
  if (k.nombre <= 0) {
    r.AND_VAR_TYPE = TYPE_FIN_FILE;
    return;
  }
  // The head is one rank before the first term, so the last one is at head plus count: head 499
  // with 3 terms in 500 slots gives 502, hence rank 2.
  int dernier = k.tete + k.nombre;
  while (dernier > k.capacite) dernier -= k.capacite;
  const int p = debut_file + dernier - 1;
  zero_valeurs();
  const auto& ty = t.AND_FILES_TYPES[static_cast<std::size_t>(p)];
  r.AND_VAR_TYPE = ty[0];
  r.AND_VAR_LONGUEUR = ty[2];
  charger_valeur(r.AND_VAR_TYPE, p);
  if (r.AND_VAR_LONGUEUR > 0) copier_texte(p, debut_chaine, k.capacite_car);
  k.queue = k.queue - 1 == 0 ? k.capacite : k.queue - 1;
  --k.nombre;
  // The recorded position less one is the fill level before this term was stored, so its text and
  // separating blank are free for the next write.
  k.car_utilises = std::max(ty[1] - 1, 0);
  if (k.nombre == 0) k.car_utilises = 0;
}

void AND_INITIALISER_STRUCTURE(int c, int n) {
  if (!valide(c, n)) return;
  TermStore& t = ST();
  // A pending re-read of the source needs the last unit of PREFILE, so that term is consulted
  // before the reset and written back after it. This passes through the current term, whose former
  // content is lost.
  if (c == CLASSE_PREFILE && controle_file(CLASSE_SOURCE, n).relecture == 2) {
    AND_CONSULTER(CLASSE_PREFILE, n, -1);
    AND_INITIALISER_FILE(controle_file(c, n), t.AND_LG_FILES[n - 1][c], t.AND_LG_FILES_CHAINES[n - 1][c]);
    if (reader().AND_VAR_TYPE != TYPE_FIN_FILE) AND_ECRITURE(c, n);
    return;
  }
  AND_INITIALISER_FILE(controle_file(c, n), t.AND_LG_FILES[n - 1][c], t.AND_LG_FILES_CHAINES[n - 1][c]);
}

void AND_ECRITURE(int c, int n) {
  ReaderState& r = reader();
  if (!valide(c, n)) return;
  TermStore& t = ST();
  const bool type_valide = r.AND_VAR_TYPE >= 1 && r.AND_VAR_TYPE <= 15;
  // Terms for the output list need a text, so a value without one is formatted here, before its
  // length is counted for admission. The range test comes first because the type then serves as an
  // index.
  if (c == CLASSE_LISTE && n == LISTE_SORTIE && r.AND_VAR_LONGUEUR == 0 && type_valide &&
      r.AND_CLASSE_TERME[static_cast<std::size_t>(r.AND_VAR_TYPE)] == CLASSE_VALEUR)
    AND_FORMATER_TERME();
  ControleFile& k = controle_file(c, n);
  const int lg = std::clamp(r.AND_VAR_LONGUEUR, 0, AND_LG_CHAINE);
  // One character more than the text is required, for the separating blank: an 80-character text
  // needs 81.
  if (k.nombre < t.AND_LG_FILES[n - 1][c] && k.car_utilises + lg + 1 <= t.AND_LG_FILES_CHAINES[n - 1][c]) {
    AND_ENFILER(k, t.AND_DEBUTS_FILES[n - 1][c], t.AND_DEBUTS_CHAINES[n - 1][c]);
    return;
  }
  // The structure now counts as full, so further writes are refused too until a read or a reset
  // lowers the count. The refused term is lost, since the current term becomes the overflow term.
  k.nombre = k.capacite;
  fixer_message(std::string(" DEPASSEMENT CAPACITE  DANS ") + t.AND_NOMS_CLASSES[c] + t.AND_NOMS_FILES[n - 1][c]);
  // With 0 for the queue, only the current term is changed and nothing is written, so a refused
  // write does not lead to another write.
  AND_TRAITEMENT_DEPASSEMENT(0, 100 * c + n);
}

void AND_LECTURE(int c, int n, int direction) {
  ReaderState& r = reader();
  if (!valide(c, n)) {
    r.AND_VAR_TYPE = TYPE_FIN_FILE;
    return;
  }
  TermStore& t = ST();
  ControleFile& k = controle_file(c, n);
  // A re-read request is used up by the next read. For the source it gives the last unit recorded
  // in PREFILE, without calling the lexer; for other classes it gives the end term.
  if (k.relecture == 2) {
    if (c == CLASSE_SOURCE) {
      AND_CONSULTER(CLASSE_PREFILE, n, -1);
    } else {
      r.AND_VAR_TYPE = TYPE_FIN_FILE;
    }
    k.relecture = 1;
  } else if (c == CLASSE_SOURCE) {
    AND_LECTURE_UNITE(n);
  } else if (direction == 1) {
    AND_DEFILER_TETE(k, t.AND_DEBUTS_FILES[n - 1][c], t.AND_DEBUTS_CHAINES[n - 1][c]);
  } else if (direction == -1) {
    AND_DEFILER_QUEUE(k, t.AND_DEBUTS_FILES[n - 1][c], t.AND_DEBUTS_CHAINES[n - 1][c]);
  }
  // Run last so that the code names the structure asked for: a source 1 re-read on an empty
  // PREFILE 1 gets 201 from AND_CONSULTER, then 1 here.
  if (r.AND_VAR_TYPE == TYPE_FIN_FILE) terme_fin(c, n);
}

// Works on stored slots, so repetition and series terms are delivered unexpanded and count as
// separate positions. For the source, any position reads on and consumes a unit unless a re-read
// is pending.
void AND_CONSULTER(int c, int n, int position) {
  ReaderState& r = reader();
  if (!valide(c, n)) {
    r.AND_VAR_TYPE = TYPE_FIN_FILE;
    return;
  }
  TermStore& t = ST();
  ControleFile& k = controle_file(c, n);
  const int df = t.AND_DEBUTS_FILES[n - 1][c];
  const int dc = t.AND_DEBUTS_CHAINES[n - 1][c];
  if (k.relecture == 2) {
    if (c == CLASSE_SOURCE) {
      ControleFile& kp = controle_file(CLASSE_PREFILE, n);
      kp.curseur = kp.nombre;
      AND_CONSULTER_FILE(kp, t.AND_DEBUTS_FILES[n - 1][CLASSE_PREFILE], t.AND_DEBUTS_CHAINES[n - 1][CLASSE_PREFILE]);
    } else if (position == 1) {
      k.curseur = 1;
      AND_CONSULTER_FILE(k, df, dc);
    } else if (position == 0) {
      // The cursor already stands past the term last delivered, so it steps back for the re-read
      // and then returns: from 4, term 3 is given again and the cursor is 4 once more.
      k.curseur -= 1;
      AND_CONSULTER_FILE(k, df, dc);
      k.curseur += 1;
    } else {
      r.AND_VAR_TYPE = TYPE_FIN_FILE;
    }
    k.relecture = 1;
  } else if (c == CLASSE_SOURCE) {
    AND_LECTURE_UNITE(n);
  } else if (position == 1) {
    k.curseur = 1;
    AND_CONSULTER_FILE(k, df, dc);
  } else if (position == 0) {
    AND_CONSULTER_FILE(k, df, dc);
    // The cursor moves on past the count too; it is bounded to stay a
    // meaningful integer however many times the end is consulted.
    if (k.curseur < k.capacite + 2) k.curseur += 1;
  } else if (position == -1) {
    k.curseur = k.nombre;
    AND_CONSULTER_FILE(k, df, dc);
  } else if (position > 1) {
    k.curseur = position;
    AND_CONSULTER_FILE(k, df, dc);
  } else {
    r.AND_VAR_TYPE = TYPE_FIN_FILE;
  }
  if (r.AND_VAR_TYPE == TYPE_FIN_FILE) terme_fin(c, n);
}

void AND_CONSULTER_FILE(ControleFile& k, int debut_file, int debut_chaine) {
  ReaderState& r = reader();
  // A cursor outside 1 to the count gives only the end type; AND_CONSULTER adds the code and the
  // text.
  if (k.nombre <= 0 || k.curseur < 1 || k.curseur > k.nombre) {
    r.AND_VAR_TYPE = TYPE_FIN_FILE;
    return;
  }
  int slot = k.tete + k.curseur;
  while (slot > k.capacite) slot -= k.capacite;
  const int p = debut_file + slot - 1;
  zero_valeurs();
  const auto& ty = ST().AND_FILES_TYPES[static_cast<std::size_t>(p)];
  r.AND_VAR_TYPE = ty[0];
  r.AND_VAR_LONGUEUR = ty[2];
  charger_valeur(r.AND_VAR_TYPE, p);
  if (r.AND_VAR_LONGUEUR > 0) copier_texte(p, debut_chaine, k.capacite_car);
}

// Only raises the flag: the current term stays as it is until the next AND_LECTURE or
// AND_CONSULTER of the structure.
void AND_RECONSULTER(int c, int n) {
  if (!valide(c, n)) return;
  if (c == CLASSE_SOURCE && n != 1) {
    constexpr std::string_view message = "erreur anadon _ reconsulter";
    report_line(message);
    stop_with_code_10(std::string(message));
  }
  controle_file(c, n).relecture = 2;
}

int AND_NB_TERMES(int c, int n) {
  if (!valide(c, n)) return 0;
  return controle_file(c, n).nombre;
}

int AND_POSITION_LECTURE(int c, int n) {
  if (!valide(c, n)) return 0;
  return controle_file(c, n).curseur;
}

void AND_TRAITEMENT_ERREUR(int q, bool garder, int code) {
  ReaderState& r = reader();
  // The offending term has to be written first, as the lines below replace it in the current term.
  if (garder) AND_ECRITURE(CLASSE_FILE, q);
  fixer_texte_terme(texte_message());
  r.AND_VAR_ENTIER = code;
  r.AND_VAR_TYPE = TYPE_ERREUR_LANGAGE;
  AND_ECRITURE(CLASSE_FILE, q);
}

void AND_TRAITEMENT_DEPASSEMENT(int q, int code) {
  ReaderState& r = reader();
  fixer_texte_terme(texte_message());
  r.AND_VAR_ENTIER = code;
  r.AND_VAR_TYPE = TYPE_DEPASSEMENT;
  if (q > 0) {
    // Emptying the queue first makes room for the overflow term. Resetting a FILE leaves the
    // current term untouched, so what was just built is what gets written.
    AND_INITIALISER_STRUCTURE(CLASSE_FILE, q);
    AND_ECRITURE(CLASSE_FILE, q);
  }
}

char caractere_stocke(int c, int n, int p) {
  if (!valide(c, n) || c == CLASSE_SOURCE) return ' ';
  TermStore& t = ST();
  const ControleFile& k = controle_file(c, n);
  // Text positions are relative to the area and the blank at 0 comes before the first text, hence
  // a base of 1 when nothing is held.
  int base = 1;
  if (k.nombre > 0 && k.capacite > 0) {
    const int a = rang_suivant_file(k.tete, k.capacite);
    base = t.AND_FILES_TYPES[static_cast<std::size_t>(t.AND_DEBUTS_FILES[n - 1][c] + a - 1)][1];
  }
  // Texts follow each other with one blank between them: after a 3-character head text, position 4
  // is the blank and position 5 starts the next text.
  const long offset = static_cast<long>(base) + p - 1;
  if (offset < 0 || offset >= t.AND_LG_FILES_CHAINES[n - 1][c]) return ' ';
  return t.AND_FILES_CHAINES.get(static_cast<std::size_t>(t.AND_DEBUTS_CHAINES[n - 1][c] + offset));
}

}  // namespace kvo
