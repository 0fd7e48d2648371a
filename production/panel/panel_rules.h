// The production panel's rules without widgets: the selections of its
// reloads (each a query on the pending orders of the working company, its
// customers and products), the delay colour and the late-order warning of
// an order's age, the checks of the typed boxes, and the two listings
// written on a TextReport.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

class TextReport;

// what reloads the panel
enum class SelecaoPainel {
    Mostrar,     // showing: pending, newest first
    Temporizador, // the timer: pending by customer name, then oldest first
    Atualizar,   // "Atualizar": pending, oldest first
    Cliente,     // Enter in the customer box: the customer's, any situation
    Processo,    // "&Filtrar" of process: the step (and customer), in the period
    Periodo,     // "&Filtrar" of period: the period (and customer)
    Ordem,       // Enter in the order box: that order, any situation
    Produto,     // Enter in the product box: the product's, pending or approved
};

struct FiltroPainel {
    int empresa = 0;
    int cliente = 0;          // 0: any customer
    QString processo;         // the list's text, exactly as stored
    QDate inicio, fim;
    int numero = 0;
    int produto = 0;
};

struct ConsultaPainel {
    QString sql;
    QString sqlContagem; // the rows of the selection counted (same parameters)
    std::vector<std::pair<QString, QVariant>> parametros;
};

// the query of a selection (values bound, never written into the text)
ConsultaPainel ConsultaDoPainel(SelecaoPainel selecao, const FiltroPainel &filtro);

// the age of an order issued on `emissao`, in days, as of `hoje`
double DiasDaOrdem(const QDate &emissao, const QDate &hoje);
// the background of an order's cells: red past 6 days, RGB(128, 255, 0) up
// to 3, yellow between, blue for a finished step; none for a date ahead
std::optional<QColor> CorDoAtraso(double dias, const QString &processo);
// the late-order warning shows from 7 whole days on
bool AvisoDeAtraso(double dias);
QStringList TextoDoAviso();

// a box's text as a code (a whole number above 0), or none
std::optional<int> CodigoDigitado(const QString &texto);
// a masked date "dd/MM/yyyy": empty (none typed), or valid, or invalid
enum class DataDigitada { Vazia, Valida, Invalida };
DataDigitada LerDataDigitada(const QString &texto, QDate *data);

// a row of the listings
struct LinhaPainel {
    int numero = 0;
    QDate emissao;
    int cliente = 0;
    QString fantasia;
    int produto = 0;
    QString descricao;
    Decimal quantidade;
    QString processo;
};

struct EmpresaListagem {
    QString fantasia, inscricao, cnpj;
};

// "Imprimir Produtos": the pending orders by product description
void EscreverListagemProdutos(TextReport &r, const EmpresaListagem &empresa, const std::vector<LinhaPainel> &linhas);
// "Imprimir Todas OP": the panel's rows as they stand
void EscreverListagemOrdens(TextReport &r, const EmpresaListagem &empresa, const std::vector<LinhaPainel> &linhas);
void ConfigurarListagemPainel(TextReport &r);
#pragma GCC visibility pop
