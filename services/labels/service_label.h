// The traceability label of a service order in the label printer's EPL2
// language: three labels across the stock, each with the word CLIENTE in
// reverse print, the date, the customer's trade name (25 characters), city
// and state, the order number as a bar code (7 digits at least) and the
// time; then "P" and the number of label rows (a whole number from 1).
// Quoted values are escaped as every label of the system escapes them.
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>

struct EtiquetaOS {
    long long numero = 0;
    QString cliente; // the customer's trade name
    QString cidade;
    QString uf;
    QString data; // dd/mm/yyyy
    QString hora; // hh:mm:ss
    int quantidade = 1;
};

QStringList LinhasEtiquetaOS(const EtiquetaOS &e);
#pragma GCC visibility pop
