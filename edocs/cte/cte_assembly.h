// The CT-e document of one CTE row (GerarXML): the row with its fiscal
// transaction, its four parties (issuer, sender, taker and recipient, rows
// of the customer register with their cities and municipalities), its
// predominant product, its service start and end cities and its documents,
// written by the CT-e writer (cte_document.h), and its key and text stored
// in the row.
//
// The key is made again from the row's fields while the authority does not
// know the CT-e (ChaveAcessoDocumento, model 57, series 1): its 8-digit
// numeric code is drawn at random once and kept in the key. A CT-e the
// authority knows (STATUS 100, 103, 105, 301, 302...) keeps its key and its
// stored document: the assembly refuses it.
#pragma once
#pragma GCC visibility push(default)

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <stdexcept>

class Connection;

// Why a CT-e cannot be assembled, in words for the user: a party, a city or
// a municipality not registered, a key that cannot be made, a file that
// cannot be written, a CT-e already sent.
class ErroDocumentoCTe : public std::runtime_error
{
public:
    explicit ErroDocumentoCTe(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString &mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

struct OpcoesDocumentoCTe {
    QString pasta;                      // where <key>-Cte.xml goes; empty: memory only
    QDateTime agora;                    // the emission's time; invalid: now
    std::function<int(qint64)> sortear; // the numeric code of a new key (tests)
    QString tabelaEnderecos;            // the address table (the QR address); empty: the built-in one
};

struct DocumentoCTe {
    QString chave;
    QByteArray xml;
    QString arquivo;
};

// the environment of the company's CTE_AMBIENTE: 1 when it begins with "1", else 2
int AmbienteCTe(const QString &cteAmbiente);

// The document of the company's CT-e `numero`, not stored. Throws
// ErroDocumentoCTe.
DocumentoCTe MontarDocumentoCTe(Connection &c, int empresa, int numero, const OpcoesDocumentoCTe &o = {});

// GerarXML: the document made and its CHAVE and XML stored in the row, in
// one transaction of its own (repeated when it meets another workstation's
// lock) that refuses a CT-e whose status changed to one the authority knows
// meanwhile. Throws ErroDocumentoCTe (nothing stored then).
DocumentoCTe GerarXMLCTe(Connection &c, int empresa, int numero, const OpcoesDocumentoCTe &o = {});
#pragma GCC visibility pop
