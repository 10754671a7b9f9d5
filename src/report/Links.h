#pragma once

#include <QString>

// The key of a voucher as links and viewers carry it: type code, branch, number and letter.
struct VoucherKey {
    QString type;
    QString branch;
    QString number;
    QString letter;

    // Branch, number and letter joined: the voucher's identifier (IDCOMPROBANTE) in the tables.
    QString id() const { return branch + number + letter; }
    bool operator==(const VoucherKey&) const = default;
};

// Link targets of the pages (the unquoted HREF of an anchor). A voucher link is "_TC_" type "_SUCURSAL_"
// branch "_NUMERO_" number "_LETRA_" letter, optionally followed by "_CUENTA_" and an account; an entry link
// begins "_VER_ASIENTOTC_" instead of "_TC_", and its optional account part is "_CABCUENTA_". Every value is
// percent-encoded as UTF-8 except ASCII letters, digits and "-.~", so that codes made of those stay as they
// are and a value with blanks (a right-aligned code) or markup does not cut the target; "_" is written as "!"
// (the browser would hand "%5F" on decoded), so that no value holds an underscore and none can carry a marker.
QString encodeLinkValue(const QString& value);

QString voucherLink(const VoucherKey& key);
QString voucherLink(const VoucherKey& key, const QString& account); // "_CUENTA_" written even when empty
QString entryLink(const VoucherKey& key);
QString entryLink(const VoucherKey& key, const QString& account); // "_CABCUENTA_" written even when empty
// The list pages' link to a voucher by its type and identifier: "_TCorigen_" type "_CpteOrigen_" identifier
// (no handler opens it).
QString originLink(const QString& type, const QString& id);

// What a page's link handler reads from the address the browser asks for.
struct LinkTarget {
    enum class Kind { Other, Voucher, Entry, Article };
    Kind kind = Kind::Other;
    VoucherKey key;
    QString account; // read only with LinkReading::accountPart
    QString article; // the article id of an article link
};

// How a handler reads its links.
struct LinkReading {
    // The voucher viewer's handler: the letter is one character, and the account is read from "_CUENTA_"
    // (voucher links) or "_CABCUENTA_" (entry links). The other handlers take the rest after "_LETRA_" as
    // the letter, an account part included.
    bool accountPart = false;
    // The receipt and entry viewers' handlers: an address holding "ARTICULO_" is an article link, whose id
    // is the rest after that marker; tested before the others.
    bool articleLinks = false;
};

// Reads an address (any form: the browser hands it fully encoded). The markers are sought without regard
// to letter case in the address's last path segment only, so a folder named like a marker does not count.
// The link's kind is given by its leading marker that stands first: "_TC_" a voucher link, "_VER_ASIENTOTC_"
// an entry link (and "ARTICULO_" an article link, where read); without one it is Other. The key's markers
// follow in their order, each sought after the one before: each value runs from its marker to the next marker
// (empty when that one is missing), and is decoded and trimmed of blanks. So no value the writer wrote can
// move a marker or change the link's kind.
LinkTarget readLink(const QString& url, const LinkReading& reading = {});
