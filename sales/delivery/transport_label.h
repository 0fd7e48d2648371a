// The transport label of an order's boxes in the two Argox languages, as
// the label printer reads its command file: one command per line. Pure: no
// database, no widgets.
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>

struct EtiquetaTransporte {
    QString razao, fantasia, ddd, fone, endereco, bairro, cep, complemento, zona, cidade, uf;
    QString transportador; // first 40 characters are printed
    QString pdManual, opManual, osManual, pdSistema, opSistema, osSistema;
    QString nfe, cupom, servico; // an empty NF-e leaves the "NOTA FISCAL" caption out (PPLB)
    QString volumes = QStringLiteral("1");
    QString frete = QStringLiteral("CIF");
    QString quantidade = QStringLiteral("3");
};

// PPLB: every text between quotes with its quotes and backslashes escaped
QStringList LinhasTransportePPLB(const EtiquetaTransporte &e);
// PPLA: fixed-width text records, a line break inside a text made a blank
QStringList LinhasTransportePPLA(const EtiquetaTransporte &e);

// the ports a label goes to: LPT1-LPT4 and COM1-COM8
QStringList PortasEtiqueta();
#pragma GCC visibility pop
