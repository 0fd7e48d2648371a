// The delivery sheet stuck on the parcel that goes to the carrier: a full A4
// page drawn in millimetres (the carrier, the logo, the control number, the
// sender's block and the recipient typed or taken from the customer).
#pragma once
#pragma GCC visibility push(default)

#include "core/report/drawing_output.h"

#include <QDate>
#include <QString>

struct DadosEntrega {
    int pedido = 0;
    QString transportador, usuario;
    QString razao, endereco, fone, bairro, cep, cidade, fantasia; // the working company
    QString logo; // the picture file; empty or missing: no logo
    QDate hoje;
    QString hora;
    QString nome, enderecoEntrega, bairroEntrega, cidadeEntrega, ufEntrega, cepEntrega, foneEntrega;
};

// one page, every element at its place on the sheet
DocumentoDesenhado DocumentoEntrega(const DadosEntrega &d);
#pragma GCC visibility pop
