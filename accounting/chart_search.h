// The account search: on opening the working company's active analytic
// accounts by code; F4 the active accounts of any kind whose code begins
// with the typed text, F5 those whose name begins with it (by name).
// Synthetic accounts are drawn in bold; Enter refuses them, F10 in the grid
// picks the current row without that test. Answers CODIGO in
// RetornoPesquisa.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/search_form.h"

class TPESQUISA_PLANO_CONTAS : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_PLANO_CONTAS(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

    enum class Filtro { Analiticas, PorConta, PorDescricao };
    void Filtrar(Filtro filtro, const QString &texto);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void EscolherAnalitica();
};

inline const QString AvisoContaSintetica = QStringLiteral("ESSA NÃO É UMA CONTA DE LANÇAMENTOS !!!");
#pragma GCC visibility pop
