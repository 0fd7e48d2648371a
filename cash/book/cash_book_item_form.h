// One cash-book row in plain fields, TLCT_CAIXA_ITEM ("MANUTENÇÃO DE
// CAIXA"), on the cash book's own rows (the cash data module's CAIXA): what
// it adds or changes shows in the cash book's grid. Its save, delete and new
// row go through the cash book's checks: the amount, the user's rights, the
// closed account and the day lock.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <QDate>

class DataSource;
class DBEdit;
class QLabel;

class TLCT_CAIXA_ITEM : public Form
{
    Q_OBJECT
public:
    explicit TLCT_CAIXA_ITEM(QWidget *parent = nullptr);
    ~TLCT_CAIXA_ITEM() override;

    DBEdit *dbLancamento;
    DBEdit *dbConta;
    QLabel *lblNomeConta;
    DBEdit *dbData;
    DBEdit *dbPlano;
    QLabel *lblNomePlano;
    DBEdit *dbHistorico;
    DBEdit *dbDebito;
    DBEdit *dbCredito;
    QLabel *lblStatus;

    // the account and day the cash book shows, and whether its day is locked
    void DefinirConta(int conta, const QString &tipo, const QString &encerrada, bool travado, const QDate &dia);

    void Novo();
    void Alterar();
    void Excluir();
    bool Gravar();
    void Cancelar();
    bool Editando() const;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool FormCloseQuery() override;

private:
    bool disponivel() const;
    void mostrarNomes();
    DataSource *dados_;
    int conta_ = 0;
    QString tipo_, encerrada_;
    bool travado_ = false;
    QDate dia_;
};

void RegistrarLancamentoCaixa();
#pragma GCC visibility pop
