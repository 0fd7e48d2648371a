// The inbound invoice made the own-issued return of an outbound invoice
// (TfrmImportarSaida, "Importar Saída"): its items replaced by the outbound
// items with the tax sets of the inbound transaction, its book rows rebuilt
// and the outbound totals copied into its header, in one transaction.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <QString>
#include <QStringList>

class Connection;
class QLabel;
class QLineEdit;
class QPushButton;

struct ImportacaoSaida {
    bool ok = false;
    QStringList mensagens; // one box each: the products without a tax set, or the refusal
    int itens = 0;         // lines written
    // the key of the last tax set missing, for the tax-set register
    int grupoFaltante = 0;
    QString ufOrigem, ufDestino;
    int transacao = 0;
};

// An outbound invoice without items (or no such invoice of the company)
// changes nothing. The inbound invoice that references no NF-e yet becomes
// an own-issued return referencing the outbound key; one that does keeps
// its reference. Each outbound line whose product has a tax set becomes an
// inbound line of the same item number at the net unit value
// (ValorDoItemDeSaida); the others are told and left out.
ImportacaoSaida ImportarSaidaNaEntrada(Connection &c, int empresa, int saida, int entrada, const QString &usuario);

class TfrmImportarSaida : public Form
{
    Q_OBJECT
public:
    explicit TfrmImportarSaida(Connection *conexao = nullptr, QWidget *parent = nullptr);
    QLineEdit *txtSaida = nullptr;
    QLineEdit *txtEntrada = nullptr;
    QPushButton *cmdOK = nullptr;
    QLabel *StatusBar = nullptr;
    void OK();

protected:
    void FormShow() override;

private:
    Connection *conn_;
};

void RegistrarFormulariosImportarSaida();
#pragma GCC visibility pop
