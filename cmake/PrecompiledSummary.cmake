# cmake -DKEY=TEXT -DEXPANDED=FILE -DSUMMARY=FILE -P PrecompiledSummary.cmake: writes the summary that ccache hashes in
# place of the compiled header (see Precompiled.cmake), the key and a hash of the expanded header, and removes the
# expanded header.
file(SHA256 ${EXPANDED} expanded_hash)
file(WRITE ${SUMMARY} "${KEY}\n${expanded_hash}\n")
file(REMOVE ${EXPANDED})
