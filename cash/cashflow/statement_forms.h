// The cash-flow statements "MANUTENÇÃO D.R.E": a statement's title and its
// lines (caption, formula over chart-of-accounts codes, bold, sign), kept by
// the cash data module's DRE and DRE_COMANDO datasets and saved together in
// one transaction with the statement's overall formula; its listing; and
// the statement search "Demonstrativos".
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"
#include "core/report/text_report.h"

class GradeEditavel;

class TPESQUISA_DRE_CAIXA : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_DRE_CAIXA(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TDRE_CAIXA : public CadastroBase
{
    Q_OBJECT
public:
    explicit TDRE_CAIXA(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    GradeEditavel *dbgComando;
    DataSource *DS_COMANDO;

    // Incluir_Comando: a new line after the last (only while the statement is edited)
    void IncluirComando();
    // F10: whether the schema holds the procedure the statement's evaluation reads
    void ConferirProcedimento();
    const TextReport &Impresso() const { return relatorio_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool Validar() override;
    bool Grava() override;
    void Excluir(ClientDataSet &dados) override;
    void Listagem() override;

private:
    void abrirLinhas(long long dre);
    long long dreAtual();
    void removerLinha();
    TextReport relatorio_;
};

void RegistrarDemonstrativos();
#pragma GCC visibility pop
