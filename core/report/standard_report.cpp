#include "standard_report.h"

#include "core/data/query.h" // dbvalue conversions
#include "format_float.h"

#include <algorithm>

// ------------------------------------------------------------------ rows

int ReportTable::indice(const QString &campo) const
{
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ReportRow::valor(int indice) const
{
    const auto &row = t_->linhas.at(linha_);
    if (indice < 0 || indice >= int(row.size()))
        throw TextReportError(QStringLiteral("A consulta do relatório não tem a coluna %1.").arg(indice + 1));
    return row[indice];
}

QVariant ReportRow::valor(const QString &campo) const
{
    const int i = t_->indice(campo);
    if (i < 0)
        throw TextReportError(QStringLiteral("A consulta do relatório não tem o campo \"%1\".").arg(campo));
    return valor(i);
}

QString ReportRow::texto(const QString &campo) const
{
    return dbvalue::toString(valor(campo));
}

Decimal ReportRow::numero(const QString &campo) const
{
    return dbvalue::toDecimal(valor(campo));
}

QDate ReportRow::data(const QString &campo) const
{
    return dbvalue::toDate(valor(campo));
}

ReportTable FonteMemoria::abrir(const ConsultaRelatorio &consulta)
{
    abertas.push_back(consulta);
    const auto it = tabelas.constFind(consulta.sql);
    if (it == tabelas.constEnd())
        throw TextReportError(QStringLiteral("Consulta sem dados definidos: %1").arg(consulta.sql));
    return *it;
}

std::unique_ptr<CursorRelatorio> FonteRelatorio::abrirCursor(const ConsultaRelatorio &consulta)
{
    return std::make_unique<CursorTabela>(abrir(consulta));
}

bool CursorTabela::proximo(ReportTable &pacote)
{
    if (entregue_ || t_.linhas.empty())
        return false;
    entregue_ = true;
    pacote.campos = t_.campos;
    pacote.linhas = std::move(t_.linhas);
    t_.linhas.clear();
    return true;
}

LeitorLinhas::LeitorLinhas(std::unique_ptr<CursorRelatorio> cursor) : cursor_(std::move(cursor))
{
    if (cursor_)
        pacote_.campos = cursor_->campos();
    else
        fim_ = true;
}

void LeitorLinhas::fechar()
{
    cursor_.reset();
    fim_ = true;
}

bool LeitorLinhas::valido()
{
    while (i_ >= pacote_.size()) {
        if (fim_)
            return false;
        if (!cursor_->proximo(pacote_)) {
            fim_ = true;
            // the cursor goes with its last row, the packet stays readable
            cursor_.reset();
            return false;
        }
        i_ = 0;
        lidas_ += pacote_.size();
    }
    return true;
}

// ------------------------------------------------------------------ columns

ColunaRelatorio ColunaRelatorio::texto(const QString &campo, int coluna, int largura)
{
    ColunaRelatorio c;
    c.campo = campo;
    c.coluna = coluna;
    c.largura = largura;
    return c;
}

ColunaRelatorio ColunaRelatorio::zeros(const QString &campo, int coluna, int largura)
{
    ColunaRelatorio c = texto(campo, coluna, largura);
    c.tipo = Tipo::Zeros;
    return c;
}

ColunaRelatorio ColunaRelatorio::direita(const QString &campo, int coluna, int largura)
{
    ColunaRelatorio c = texto(campo, coluna, largura);
    c.tipo = Tipo::Direita;
    return c;
}

ColunaRelatorio ColunaRelatorio::valor(const QString &campo, int coluna, const QString &mascara, bool soma)
{
    ColunaRelatorio c = texto(campo, coluna);
    c.tipo = Tipo::Valor;
    c.mascara = mascara;
    c.soma = soma;
    return c;
}

ColunaRelatorio ColunaRelatorio::data(const QString &campo, int coluna)
{
    ColunaRelatorio c = texto(campo, coluna);
    c.tipo = Tipo::Data;
    return c;
}

int ColunaRelatorio::colunaDoTotal() const
{
    if (colunaTotal > 0)
        return colunaTotal;
    return std::max(1, coluna + LarguraMascara(mascara) - LarguraMascara(mascaraTotal));
}

// ------------------------------------------------------------------ the run

StandardReport::StandardReport() = default;
StandardReport::~StandardReport() = default;

QDate StandardReport::converterData(const QString &texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw TextReportError(QStringLiteral("\"%1\" não é uma data válida.").arg(texto));
    return d;
}

Decimal StandardReport::totalGeral(const QString &campo) const
{
    for (int i = 0; i < colunas_.size() && i < int(TotalGeral.size()); ++i)
        if (colunas_[i].campo.compare(campo, Qt::CaseInsensitive) == 0)
            return TotalGeral[i];
    return Decimal();
}

const ReportTable &StandardReport::tabela(int i) const
{
    static const ReportTable vazia;
    if (i == 0)
        return principal_ ? principal_->pacote() : vazia;
    return (i > 0 && i < int(tabelas_.size())) ? tabelas_[i] : vazia;
}

ReportTable StandardReport::ler(const ConsultaRelatorio &consulta)
{
    if (!fonte_)
        throw TextReportError(QStringLiteral("O relatório não tem de onde ler os dados."));
    return fonte_->abrir(consulta);
}

std::unique_ptr<LeitorLinhas> StandardReport::lerEmPacotes(const ConsultaRelatorio &consulta)
{
    if (!fonte_)
        throw TextReportError(QStringLiteral("O relatório não tem de onde ler os dados."));
    return std::make_unique<LeitorLinhas>(fonte_->abrirCursor(consulta));
}

QString StandardReport::primeiroTexto(const ReportTable &t, const QString &campo)
{
    const int i = t.indice(campo);
    if (i < 0 || t.linhas.empty())
        return {};
    return dbvalue::toString(t.linhas.front()[i]);
}

void StandardReport::zerar()
{
    Linha = 0;
    Registros = 0;
    RegistrosGrupo = 0;
    TotalGeral.assign(colunas_.size(), Decimal());
    SubTotal.assign(colunas_.size(), Decimal());
    GrupoChave = QVariant();
    GrupoTitulo.clear();
}

void StandardReport::Imprimir()
{
    struct Aguarde {
        StandardReport *r;
        ~Aguarde() { r->aguardeFim(); }
    };
    // every query of the run reads one state of the database; the cursor
    // of the main query goes before that reading ends
    struct Execucao {
        FonteRelatorio *f;
        std::unique_ptr<LeitorLinhas> &principal;
        ~Execucao()
        {
            if (principal)
                principal->fechar();
            f->fimExecucao();
        }
    };
    aguardeInicio();
    {
        Aguarde guard{this};

        if (usaPeriodo()) {
            inicio_ = converterData(textoInicio);
            final_ = converterData(textoFinal);
        }
        if (!fonte_)
            throw TextReportError(QStringLiteral("O relatório não tem de onde ler os dados."));
        principal_.reset();
        tabelas_.clear();
        fonte_->inicioExecucao();
        Execucao execucao{fonte_, principal_};
        preparar();
        const QList<ConsultaRelatorio> qs = consultas();
        principal_ = qs.isEmpty() ? std::make_unique<LeitorLinhas>(nullptr)
                                  : std::make_unique<LeitorLinhas>(fonte_->abrirCursor(qs.front()));
        tabelas_.emplace_back(); // the first query's place: its rows come through the reader
        for (int i = 1; i < qs.size(); ++i)
            tabelas_.push_back(fonte_->abrir(qs[i]));

        colunas_ = colunas();
        zerar();
        configurar(RELATORIO);
        RELATORIO.OnNewPage = [this](int pagina) { cabecalhoPagina(pagina); };
        RELATORIO.Abrir();
        RELATORIO.OpcoesPreview.PreviewZoom = zoomPreview();
        RELATORIO.OpcoesPreview.Preview = true;

        percorrer(*principal_);
        linhasFinais();
        resumo();
    }
    RELATORIO.Fechar();
}

void StandardReport::percorrer(LeitorLinhas &linhas)
{
    const GrupoRelatorio g = grupo();
    if (!g.ativo()) {
        while (linhas.valido()) {
            verificarPagina();
            detalhe(linhas.atual());
            linhas.avancar();
        }
        return;
    }
    if (!linhas.valido())
        return;
    const int chave = linhas.indice(g.campoChave);
    if (chave < 0)
        throw TextReportError(QStringLiteral("A consulta do relatório não tem o campo \"%1\".").arg(g.campoChave));
    while (linhas.valido()) {
        const QVariant key = linhas.valor(chave);
        inicioGrupo(linhas.atual());
        while (linhas.valido() && linhas.valor(chave) == key) {
            verificarPagina();
            detalhe(linhas.atual());
            linhas.avancar();
        }
        fimGrupo();
    }
}

CabecalhoPadrao StandardReport::cabecalho() const
{
    CabecalhoPadrao c;
    c.titulo = tituloCabecalho();
    c.colunas = cabecalhoColunas();
    return c;
}

QString StandardReport::tituloCabecalho() const
{
    if (!usaPeriodo())
        return titulo();
    return titulo() + textoInicio + QStringLiteral(" A ") + textoFinal;
}

void StandardReport::cabecalhoPagina(int pagina)
{
    Linha = ImprimirCabecalhoPadrao(RELATORIO, pagina, cabecalho(), contexto);
}

void StandardReport::reservarLinhas(int linhas)
{
    if (Linha + linhas - 1 > RELATORIO.TamanhoQteLinhas)
        RELATORIO.Novapagina();
}

void StandardReport::verificarPagina()
{
    if (paginaCheia())
        RELATORIO.Novapagina();
}

QString StandardReport::textoColuna(const ColunaRelatorio &c, const ReportRow &row) const
{
    const QVariant v = c.campo.isEmpty() ? row.valor(c.indice) : row.valor(c.campo);
    QString s;
    switch (c.tipo) {
    case ColunaRelatorio::Tipo::Texto:
        s = dbvalue::toString(v);
        if (c.largura > 0)
            s = s.leftJustified(c.largura, c.preenchimento, true);
        break;
    case ColunaRelatorio::Tipo::Zeros:
        s = dbvalue::toString(v).trimmed().rightJustified(c.largura, u'0');
        break;
    case ColunaRelatorio::Tipo::Direita:
        s = dbvalue::toString(v).trimmed().rightJustified(c.largura, u' ');
        break;
    case ColunaRelatorio::Tipo::Valor:
        s = FormatarNaMascara(c.mascara, dbvalue::toDecimal(v));
        break;
    case ColunaRelatorio::Tipo::Data: {
        const QDate d = dbvalue::toDate(v);
        s = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        break;
    }
    }
    return s + c.sufixo;
}

void StandardReport::escreverColunas(const ReportRow &row)
{
    for (const ColunaRelatorio &c : colunas_) {
        const QString s = textoColuna(c, row);
        if (!s.isEmpty())
            RELATORIO.ImpF(Linha, c.coluna, s, c.estilos);
    }
}

void StandardReport::acumular(const ReportRow &row)
{
    for (int i = 0; i < colunas_.size(); ++i) {
        const ColunaRelatorio &c = colunas_[i];
        if (!c.soma)
            continue;
        const Decimal v = dbvalue::toDecimal(c.campo.isEmpty() ? row.valor(c.indice) : row.valor(c.campo));
        TotalGeral[i] = TotalGeral[i] + v;
        SubTotal[i] = SubTotal[i] + v;
    }
}

void StandardReport::detalhe(const ReportRow &row)
{
    escreverColunas(row);
    acumular(row);
    ++Registros;
    ++RegistrosGrupo;
    ++Linha;
}

void StandardReport::inicioGrupo(const ReportRow &row)
{
    const GrupoRelatorio g = grupo();
    GrupoChave = row.valor(g.campoChave);
    GrupoTitulo = (g.campoTitulo.isEmpty() ? dbvalue::toString(GrupoChave) : row.texto(g.campoTitulo))
                      .left(g.larguraTitulo);
    RegistrosGrupo = 0;
    SubTotal.assign(colunas_.size(), Decimal());
    verificarPagina();
    RELATORIO.ImpF(Linha, 1, GrupoTitulo.leftJustified(g.larguraTitulo, u' '), g.estilos);
    Linha += 2;
}

void StandardReport::escreverTotais(int registros, const std::vector<Decimal> &totais)
{
    RELATORIO.Imp(Linha + 1, 1, textoContagem(registros));
    for (int i = 0; i < colunas_.size() && i < int(totais.size()); ++i)
        if (colunas_[i].soma)
            RELATORIO.ImpVal(Linha + 1, colunas_[i].colunaDoTotal(), totais[i], colunas_[i].mascaraTotal);
}

void StandardReport::fimGrupo()
{
    RELATORIO.Imp(Linha, 1, QString(96, u'-'));
    escreverTotais(RegistrosGrupo, SubTotal);
    Linha += 3;
}

void StandardReport::linhasFinais()
{
    RELATORIO.Imp(Linha, 1, QString(96, u'-'));
    escreverTotais(Registros, TotalGeral);
    Linha += 3;
}

QString StandardReport::textoContagem(int registros) const
{
    return QString::number(registros) + QStringLiteral(" Registro(s)");
}
