#include "lock_position.h"

#include <QDateTime>
#include <QRandomGenerator>

QPoint SortearPosicaoProtecao(quint32 semente)
{
    QRandomGenerator gerador(semente);
    const int esquerda = int(gerador.bounded(EsquerdaMaximaProtecao + 1));
    const int topo = int(gerador.bounded(TopoMaximoProtecao + 1));
    return {esquerda, topo};
}

QPoint SortearPosicaoProtecao()
{
    return SortearPosicaoProtecao(quint32(QDateTime::currentMSecsSinceEpoch()));
}
