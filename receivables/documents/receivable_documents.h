// The paper documents of a receivable title, on the text-report path at the
// fixed places of their forms: the duplicata (framed model A and the values
// of the pre-printed model II), the payment booklet, the framed promissory
// note and the two pre-printed ones (A4 and continuous), and the envelopes
// to the customer and from the company. The instalment documents take every
// instalment of the title in order, one section each.
//
// Each writer sets up the report it is given (page, pitch, preview caption),
// opens it and writes; the caller closes it (the preview). A text longer
// than its field is cut to the field so that a frame never shifts; amounts
// are never cut.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <vector>

class Connection;
class TextReport;

struct ParcelaDocumento {
    int parcela = 0;
    long long fatura = 0;
    Decimal valor;
    QDate vencimento;
    Decimal desconto; // VALOR_DESCONTO, up to the due date
};

// a customer or the company as the documents print them
struct PessoaDocumento {
    int codigo = 0;
    QString pessoa; // "F" person, "J" company
    QString razao, fantasia, cpf, rg, cnpj, inscricao;
    QString endereco, numero, bairro, cep, ddd, fone;
    QString nomeCidade, uf, nomeZona;
};

struct DocumentoReceber {
    QString titulo;
    QDate emissao;
    Decimal total;
    int especie = 0;
    QString especieDescricao;
    int parcelas = 0; // the payment plan's number of instalments
    Decimal juroMora; // the plan's daily interest, in per cent
    Decimal multa;    // the plan's fine, in per cent
    PessoaDocumento sacado;
    PessoaDocumento empresa; // the company row
    // the working company's values as signed in
    QString empresaFantasia, empresaEndereco, empresaFone, empresaFax, empresaCNPJ, empresaInscricao;
    std::vector<ParcelaDocumento> parcelasTitulo;
    QDate hoje; // the day of printing
};

// The title `receber` of the company with its instalments, customer,
// species and plan; false when the company has no such title. The
// working-context values of the company are the caller's to fill.
bool LerDocumentoReceber(Connection &c, int empresa, int receber, DocumentoReceber &d);

// the amount in words filled with "*" to 200 characters
QString ExtensoDocumento(const Decimal &valor);

void EmitirDuplicata(TextReport &r, const DocumentoReceber &d);
void DuplicataComercialII(TextReport &r, const DocumentoReceber &d);
void Carnet(TextReport &r, const DocumentoReceber &d);
void NotaPromissoria(TextReport &r, const DocumentoReceber &d);
void NotaPromissaoA4(TextReport &r, const DocumentoReceber &d);
void NPContinuo(TextReport &r, const DocumentoReceber &d);
void CartaDestino(TextReport &r, const DocumentoReceber &d);
void CartaRemetente(TextReport &r, const DocumentoReceber &d);
#pragma GCC visibility pop
