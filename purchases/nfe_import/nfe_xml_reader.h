// Reading of a supplier's (or the company's own) authorised NF-e / NFC-e,
// of a carrier's CT-e and of an NF-e cancellation file, on libxml2: the
// document is parsed whole (entities decoded, with or without the nfeProc /
// cteProc wrapper, namespaces as they come, whatever its line layout), and
// each value is taken from the element of its group by local name. What the
// reading leaves is the input of the registrations, the inbound invoice,
// the payables and the bulk import (nfe_import.h), and of the import form.
//
// Nothing here touches the database or a widget.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/utils/masks.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

enum class TipoArquivoXML { NFe, CTe, Cancelamento };

// an emitter, a receiver (the values as the file writes them)
struct ParteXML {
    QString xNome, xFant, CPF, CNPJ, IE, xLgr, xBairro, nro, CEP, xMun, UF, cMun, fone, CRT;
};

// the transport, vehicle and volume groups
struct TransporteXML {
    QString xNome, xEnder, xMun, UF, CNPJ, CPF, IE;
    QString placa, RNTC;
    QString qVol, esp, pesoB, pesoL;
};

// the twelve totals, and the IBS/CBS ones (zero when the document has none)
struct TotaisXML {
    Decimal vBC, vICMS, vBCST, vST, vProd, vFrete, vSeg, vDesc, vIPI, vPIS, vCOFINS, vNF;
    Decimal vBCIBSCBS, vIBS, vCBS;
};

// one instalment of the billing group
struct DuplicataXML {
    QString nDup;
    QDate vencimento;
    Decimal valor;
};

// the columns of a product-grid row (row 0 holds the titles)
enum ColunaProduto {
    ColCodigo = 0, ColItem, ColProdutoXML, ColDescricao, ColNCM, ColEAN, ColGenero, ColCFOP, ColQuantidade,
    ColUnitario, ColDesconto, ColCstIcms, ColBcIcms, ColAliquotaIcms, ColValorIcms, ColCstPis, ColBcPis,
    ColAliquotaPis, ColValorPis, ColCstCofins, ColBcCofins, ColAliquotaCofins, ColValorCofins, ColCstIpi,
    ColBcIpi, ColAliquotaIpi, ColValorIpi, ColTotalST, ColMedida, ColFrete, ColunasProduto
};
// the titles of the product grid, column by column
QStringList TitulosProduto();
QStringList TitulosCobranca();

struct DocumentoXML {
    TipoArquivoXML tipo = TipoArquivoXML::NFe;
    QString chave;                 // the 44 digits of the access key
    QString tpNF, nNF, mod, serie; // tpNF empty when the file has none
    QDate emissao, saida;
    ParteXML emitente, destinatario;
    TransporteXML transp;
    TotaisXML totais;
    // the product grid's rows 1..n (ColunasProduto texts each; column 0 is
    // filled by the product look-up, empty here except for the CT-e's "1")
    std::vector<QStringList> itens;
    std::vector<DuplicataXML> duplicatas;
};

struct LeituraXML {
    bool ok = false;
    QString erro; // why the file could not be read, in Portuguese
    DocumentoXML documento;
    QByteArray texto; // the document in UTF-8, as it is kept
};

// Reads the file's text: at most xmlnfe::TamanhoMaximoXML bytes, without
// DOCTYPE or entities beyond the five of XML, in the encoding it declares
// (a file whose bytes contradict it is refused). `hoje` dates an
// instalment without due date.
LeituraXML LerDocumentoXML(const QByteArray &texto, const QDate &hoje = QDate::currentDate());

// The kind of the document for the company of that CNPJ (any punctuation):
// "0" inbound for a third party's document whatever its tpNF, the tpNF for
// the company's own, empty when the file has no tpNF.
QString TipoDocumentoXML(const DocumentoXML &d, const QString &cnpjEmpresa);
// what the type field shows: "0 - Entrada", "1 - Saída", and for a third
// party's document "1 - Saida"
QString TextoTipoNota(const DocumentoXML &d, const QString &cnpjEmpresa);
// "Simples Nacional" for CRT 1, else "Regime Normal"
QString TextoRegime(const QString &crt);
// the billing grid's days text of a due date
QString TextoDiasVencimento(const QDate &vencimento, const QDate &hoje);

// The text between the first opening tag and the first closing tag, as the
// text holds it (no decoding); empty when either is missing. For callers
// that cut values out of a text they already hold.
QString TagXML(const QString &texto, const QString &abre, const QString &fecha);
// a decimal of the file's text ("." as separator); 0 when empty or not a number
Decimal TrocaPonto(const QString &texto);
// the CPF printed by position, without checks (999.999.999-99); the CNPJ and
// the CEP are printed by the masks of core/utils
QString FormatarCPF(const QString &digitos);
#pragma GCC visibility pop
