// Customer segments (lines of business), common to all companies: the
// register "Segmento" (TCADCliente_SEGMENTO), on the main data module's
// SEGMENTO chain, and the search "Pesquisa " (TPESQUISA_SEGMENTO).
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

// Every segment in description order: the typed text only locates (F5 and
// Enter in the text reload the whole list); Enter in the grid picks.
class TPESQUISA_SEGMENTO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_SEGMENTO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TCADCliente_SEGMENTO : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADCliente_SEGMENTO(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    // a segment keeps its code: a code typed over a record being altered
    // names the segment to load (Enter), it never renumbers this one
    bool Validar() override;
};
#pragma GCC visibility pop
