// "LANÇAMENTOS FISCAIS" of one inbound invoice: its ICMS book rows, which
// the clerk corrects by hand, beside its PIS/COFINS rows, tax-group
// accumulators and the IPI and tax-substitution summaries of its items.
// Opened on NumeroNFEntrada by the inbound invoice form.
#pragma once

#include "core/forms/register_form.h"

#include <memory>

class Connection;
class DataSource;
class DBGrid;
class GradeEditavel;
class QTabWidget;
class TDMEscrita_Entrada;

class TfrmNFENTRADA_ESCRITURA : public ManutencaoBase
{
    Q_OBJECT
public:
    explicit TfrmNFENTRADA_ESCRITURA(Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TfrmNFENTRADA_ESCRITURA() override;

    TDMEscrita_Entrada &modulo() { return *dm_; }
    // the invoice whose rows are open (0: none of the working company)
    int numero() const { return numero_; }

    QTabWidget *pgEscrita = nullptr;
    GradeEditavel *dbgICMS = nullptr;
    DBGrid *dbgFederal = nullptr, *dbgAcumulador = nullptr, *dbgIPI = nullptr, *dbgSubstituicao = nullptr;
    DataSource *DATASOURCE = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Grava() override;
    DireitosCadastro direitos() const override;
    // a new ICMS row with the next sequence; `zerada`: its amounts start at 0
    void NovaLinha(bool zerada);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void Excluir(ClientDataSet &dados) override;

private:
    void enterNaColuna(const QString &campo);
    bool regraCFOP();
    bool poeEmEdicao();
    void pesquisarCFOP();
    Connection &conn_;
    std::unique_ptr<TDMEscrita_Entrada> dm_;
    int numero_ = 0;
};

void RegistrarEscrituracaoEntrada();
