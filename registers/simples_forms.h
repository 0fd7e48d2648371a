// The Simples Nacional band register "Manutenção" (TCADSimples): the band
// on show of a chain over "SELECT * FROM SIMPLES_TABELA WHERE ATIVIDADE =
// :ATIVIDADE", TDMSimples.TABELA as a rule (the company register opens the
// table for its activity and this form on the band picked in its grid). A new band
// takes the next value of the generator GERADOR plus one, drawn when it is
// saved; its activity defaults to the one open and may be typed. The search
// action does nothing; F8 prints the sheet of the band on show.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

#include <memory>

class ReportDocument;
class StandardReport;

class TCADSimples : public CadastroBase
{
    Q_OBJECT
public:
    // on TDMSimples.TABELA (made when missing)
    explicit TCADSimples(QWidget *parent = nullptr);
    // on a chain of the caller's over the same selection
    TCADSimples(::Query &consulta, ClientDataSet &dados, QWidget *parent = nullptr);
    ~TCADSimples() override;
    static DefinicaoCadastro definicao();

    bool Grava() override;
    long long Ultimo() override;
    // the sheet of the last F8
    const ReportDocument *Impresso() const;

protected:
    // the band on show as the company register left it
    void FormShow() override;
    // TABELA stays open for the company register's grid
    void FormClose(CloseAction &action) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void Listagem() override;

private:
    std::unique_ptr<StandardReport> folha_;
};
#pragma GCC visibility pop
