// The job sheet of a production order: the 66 x 96 text page the shop
// floor works from (order, customer, product, press, colours, notes, the
// rewinding rows with their total, checker and packer, and the space for a
// sample of the label). It continues on a next page past line 66.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <vector>

class TextReport;

struct LinhaFichaRebobinagem {
    QString nome;
    Decimal quantidade;
    QDate data;
    QTime inicio, fim;
};

struct FichaOrdemProducao {
    int numero = 0;
    QString homepage; // the working company's
    int cliente = 0;
    QString nomeCliente, prioridade;
    QString endereco, numeroEndereco, bairro, cidade, uf; // the customer's
    QString vendedor;
    int pedido = 0;
    QDate pedidoData;
    int produto = 0;
    QString nomeProduto;
    Decimal quantidade;
    int tarefa = 0; // 0: none
    QString impressor, maquina, largura, marca, lote;
    Decimal metroRolo;
    int carreirasCliche = 0;
    int cores = 0;
    QString tinta;
    QString cor1, cor2, cor3, cor4;
    QString velocidade, chapado, corChapado, personalizado, tubete;
    Decimal metroRodado, metroRegulagem;
    QString material;
    QTime horaInicial, horaFinal;
    QStringList notas;
    QDate recebimento, termino;
    std::vector<LinhaFichaRebobinagem> rebobinagem;
    QString conferente, embalador;
};

// the page settings of the sheet (66 x 96, preview on at zoom 159)
void ConfigurarFichaOrdemProducao(TextReport &r);
// writes the sheet into an open report
void EscreverFichaOrdemProducao(TextReport &r, const FichaOrdemProducao &f);
#pragma GCC visibility pop
